/*
 * Draws three stacked plots over a sweep's frequencies: SWR at the input, total loss with the
 * matched loss dashed, and either power at the load or the share of input power that reaches it.
 * SetResult keeps a shared result and the locale for numbers, and PlotArea gives each plot's
 * rectangle, which Render and the cursor code share, so a mouse position or key maps to a sweep
 * index. MoveCursor updates the dotted cursor line, the accessible description and the
 * onCursorMoved callback together. The description summarises the whole result until the cursor
 * moves, then names the cursor's point, and it goes back to the summary when the result changes or
 * focus leaves.
 */
#include "feedwindow/band_plots.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "designer/accessible_roles.h"
#include "designer/quantity_text.h"
#include "feedwindow/plot_strokes.h"
#include "feedwindow/sweep_cursor.h"
#include "feedwindow/smith_chart.h"

namespace dresk::feedwindow {

using designer::FormatNumber;
using designer::GiveRole;

namespace {

constexpr int kPlots = 3;
const QColor kCurve(0, 90, 190);
const QColor kSecond(214, 110, 0);
const QColor kGrid(215, 215, 215);

// A step of 1, 2 or 5 times a power of ten giving about `count` intervals.
double NiceStep(double span, int count) {
  if (!(span > 0)) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

struct Series {
  QString title;
  QString unit;
  // An empty value means infinite, as PointText shows it; second is filled only for the loss plot.
  std::vector<std::optional<double>> values, second;  // second: dashed
};

Series SeriesOf(const WorkbenchResult& r, int which, bool power) {
  Series s;
  for (const feedline::FeedPoint& p : r.sweep) {
    if (which == 0) {
      s.values.push_back(p.swrIn);
    } else if (which == 1) {
      s.values.push_back(p.totalLossDb);
      s.second.push_back(p.matchedLossDb);
    } else if (power) {
      s.values.push_back(p.powerLoadW);
    } else {
      std::optional<double> share;
      // The share is 100·10^(−loss/10): a total loss of 3 dB gives about 50.1 %. An infinite loss
      // leaves the share empty.
      if (p.totalLossDb) share = 100 * std::pow(10.0, -*p.totalLossDb / 10);
      s.values.push_back(share);
    }
  }
  if (which == 0) s.title = QObject::tr("SWR at the input");
  if (which == 1) s.title = QObject::tr("Total loss (dashed: matched loss)"), s.unit = QStringLiteral("dB");
  if (which == 2) {
    s.title = power ? QObject::tr("Power at the load") : QObject::tr("Share of the input power at the load");
    s.unit = power ? QStringLiteral("W") : QStringLiteral("%");
  }
  return s;
}

// Only the first point is looked at, to decide whether the third plot shows watts or a share.
bool WithPower(const WorkbenchResult& r) { return !r.sweep.empty() && r.sweep.front().powerLoadW.has_value(); }

}  // namespace

BandPlots::BandPlots(QWidget* parent) : QWidget(parent) {
  // Mouse tracking lets the cursor and tooltip follow the pointer with no button pressed; strong
  // focus lets the arrow keys reach keyPressEvent.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  GiveRole(this, QAccessible::Chart, tr("Plots over the band"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize BandPlots::sizeHint() const { return {fontMetrics().height() * 22, fontMetrics().height() * 20}; }
QSize BandPlots::minimumSizeHint() const { return {fontMetrics().height() * 14, fontMetrics().height() * 12}; }

void BandPlots::SetResult(std::shared_ptr<const WorkbenchResult> result, const QLocale& locale) {
  result_ = std::move(result);
  locale_ = locale;
  // A cursor is kept only if its index still lies within the new sweep.
  if (cursor_ && (!result_ || !result_->ok() || *cursor_ >= result_->sweep.size())) cursor_.reset();
  setAccessibleDescription(TextEquivalent());
  update();
}

void BandPlots::SetCursor(std::optional<std::size_t> index) {
  // An out-of-range index clears the cursor. Unlike MoveCursor, this informs neither screen
  // readers nor onCursorMoved.
  if (index && (!result_ || !result_->ok() || *index >= result_->sweep.size())) index.reset();
  cursor_ = index;
  update();
}

void BandPlots::MoveCursor(std::optional<std::size_t> index) {
  SetCursor(index);
  if (cursor_) {
    setAccessibleDescription(PointText(*cursor_));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  // Called when the cursor is cleared too, with an empty index.
  if (onCursorMoved) onCursorMoved(cursor_);
}

QString BandPlots::PointText(std::size_t index) const {
  if (!result_ || !result_->ok() || index >= result_->sweep.size()) return {};
  const feedline::FeedPoint& p = result_->sweep[index];
  const auto value = [this](const std::optional<double>& v, const QString& unit) {
    return v ? FormatNumber(*v, locale_, 4) + unit : tr("infinite");
  };
  QString text = tr("At %1: SWR at the input %2, total loss %3, matched loss %4")
                     .arg(FrequencyText(p.hz, locale_), value(p.swrIn, QString()), value(p.totalLossDb, QStringLiteral(" dB")),
                          value(p.matchedLossDb, QStringLiteral(" dB")));
  if (p.powerLoadW) text += tr(", power at the load %1").arg(value(p.powerLoadW, QStringLiteral(" W")));
  return text;
}

QString BandPlots::TextEquivalent() const {
  if (!result_ || !result_->ok()) return tr("Nothing to show.");
  if (result_->sweep.size() < 2) return tr("One frequency: choose a band to plot.");
  // The extremes of the SWR, where the reader most wants them.
  std::optional<std::size_t> low, high;
  for (std::size_t i = 0; i < result_->sweep.size(); ++i) {
    const auto& swr = result_->sweep[i].swrIn;
    if (!swr) continue;
    // Points with infinite SWR are skipped; on a tie the strict comparisons keep the lower
    // frequency.
    if (!low || *swr < *result_->sweep[*low].swrIn) low = i;
    if (!high || *swr > *result_->sweep[*high].swrIn) high = i;
  }
  QString text = tr("%1 points from %2 to %3.")
                     .arg(result_->sweep.size())
                     .arg(FrequencyText(result_->sweep.front().hz, locale_), FrequencyText(result_->sweep.back().hz, locale_));
  if (low && high) {
    text += QLatin1Char(' ') + tr("Lowest SWR at the input %1 at %2, highest %3 at %4.")
                                   .arg(FormatNumber(*result_->sweep[*low].swrIn, locale_, 4),
                                        FrequencyText(result_->sweep[*low].hz, locale_),
                                        FormatNumber(*result_->sweep[*high].swrIn, locale_, 4),
                                        FrequencyText(result_->sweep[*high].hz, locale_));
  }
  // The first and last points are appended in full after the summary.
  text += QLatin1Char(' ') + PointText(0) + QLatin1String(". ") + PointText(result_->sweep.size() - 1) + QLatin1Char('.');
  return text;
}

QRectF BandPlots::PlotArea(const QRectF& area, int which) const {
  const QFontMetricsF fm(font());
  // The left margin fits a label as wide as "00000.0"; the last plot reserves more room below it
  // for the frequency unit under its labels.
  const double left = fm.horizontalAdvance(QStringLiteral("00000.0")) + fm.height() * 0.5;
  const double right = fm.height();
  const double band = area.height() / kPlots;
  const double top = area.top() + which * band + fm.height() * 1.4;
  const double bottom = area.top() + (which + 1) * band - fm.height() * (which == kPlots - 1 ? 2.6 : 1.6);
  // Sizes never fall below one pixel, so a very small widget still divides without a zero.
  return QRectF(area.left() + left, top, std::max(1.0, area.width() - left - right), std::max(1.0, bottom - top));
}

std::optional<std::size_t> BandPlots::IndexAt(double x) const {
  if (!result_ || !result_->ok() || result_->sweep.size() < 2) return std::nullopt;
  // Every plot shares the same left and right margins, so the top plot's rectangle maps x for all
  // three.
  const QRectF plot = PlotArea(rect(), 0);
  // x is mapped linearly into frequency and clamped to the band, so a pointer in the margin picks
  // the first or last point.
  const double t = std::clamp((x - plot.left()) / plot.width(), 0.0, 1.0);
  const double f = result_->sweep.front().hz + t * (result_->sweep.back().hz - result_->sweep.front().hz);
  const auto it = std::lower_bound(result_->sweep.begin(), result_->sweep.end(), f,
                                   [](const feedline::FeedPoint& p, double hz) { return p.hz < hz; });
  std::size_t i = static_cast<std::size_t>(it - result_->sweep.begin());
  if (i >= result_->sweep.size()) i = result_->sweep.size() - 1;
  // Picks the nearer of the two neighbouring points, the upper one on a tie: for points at 10 and
  // 20 MHz, 14 MHz picks 10 and 15 MHz picks 20.
  if (i > 0 && f - result_->sweep[i - 1].hz < result_->sweep[i].hz - f) --i;
  return i;
}

void BandPlots::Render(QPainter& painter, const QRectF& area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, Qt::white);
  painter.setFont(font());
  const QFontMetricsF fm(font());
  const double lineWidth = std::max(1.0, fm.height() / 12.0);
  if (!result_ || !result_->ok() || result_->sweep.size() < 2) {
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     result_ && result_->ok() ? tr("One frequency: choose a band to plot.") : tr("Nothing to plot."));
    painter.restore();
    return;
  }
  const std::vector<feedline::FeedPoint>& sweep = result_->sweep;
  const double f0 = sweep.front().hz, f1 = sweep.back().hz;
  const bool power = WithPower(*result_);
  // The frequency axis in the unit of the band's top.
  const double fScale = f1 >= 1e9 ? 1e9 : f1 >= 1e6 ? 1e6 : f1 >= 1e3 ? 1e3 : 1;
  const QString fUnit = f1 >= 1e9 ? QStringLiteral("GHz") : f1 >= 1e6 ? QStringLiteral("MHz") : f1 >= 1e3 ? QStringLiteral("kHz") : QStringLiteral("Hz");

  for (int which = 0; which < kPlots; ++which) {
    const QRectF plot = PlotArea(area, which);
    const Series s = SeriesOf(*result_, which, power);
    double lo = 0, hi = 0;
    bool any = false;
    for (const auto* list : {&s.values, &s.second}) {
      for (const auto& v : *list) {
        if (!v || !std::isfinite(*v)) continue;
        lo = any ? std::min(lo, *v) : *v;
        hi = any ? std::max(hi, *v) : *v;
        any = true;
      }
    }
    // The range of the values, a little widened, so that a change over
    // the band shows; a flat curve gets a span of its own.
    if (!any) lo = which == 0 ? 1 : 0, hi = lo + 1;
    // The padding is 10 % of the span, or a thousandth of the value for a flat curve: a constant 2
    // gets 0.002 on each side.
    const double pad = std::max((hi - lo) * 0.1, std::abs(hi) * 1e-3 + 1e-9);
    lo -= pad;
    hi += pad;
    if (which == 0) lo = std::max(lo, 1.0);  // no SWR lies below a perfect match
    // Snaps to zero a bottom that only the padding pushed below it: losses from 0 to 4 pad to
    // −0.4, which is within twice the pad, so the axis starts at 0.
    if (which != 0 && lo < 0 && hi > 0 && lo > -pad * 2) lo = 0;
    // As many value lines as fit with a line of text between labels.
    const int lines = std::clamp(static_cast<int>(plot.height() / (fm.height() * 1.8)), 1, 5);
    const double step = NiceStep(hi - lo, lines);
    // lo and hi are rounded outward to multiples of the step, so the top and bottom grid lines
    // fall on the plot's edges.
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    // The lines' values, counted with integers so that a step lost in the
    // rounding of its start (a band a few units of the last place wide)
    // still ends; a dozen at most.
    std::vector<double> values, frequencies;
    for (int i = 0; i <= 12; ++i) {
      const double v = lo + i * step;
      // The equality test stops the loop when adding a step no longer changes the value.
      if (!(v <= hi + step * 0.01) || (i > 0 && v == values.back())) break;
      values.push_back(v);
    }
    const double fStep = NiceStep((f1 - f0) / fScale, 5) * fScale;
    for (int i = 0; i <= 12; ++i) {
      // Frequency lines start at the first multiple of the step at or above the band's start; the
      // small allowance keeps a line at the top frequency despite rounding.
      const double f = std::ceil(f0 / fStep) * fStep + i * fStep;
      if (!(f <= f1 + fStep * 1e-9) || (i > 0 && f == frequencies.back())) break;
      frequencies.push_back(f);
    }
    const auto X = [&](double hz) { return plot.left() + (hz - f0) / (f1 - f0) * plot.width(); };
    const auto Y = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };

    painter.setPen(Qt::black);
    painter.drawText(QPointF(plot.left(), plot.top() - fm.descent() - 2),
                     s.unit.isEmpty() ? s.title : s.title + QStringLiteral(", ") + s.unit);
    painter.setPen(QPen(kGrid, lineWidth * 0.8));
    for (double v : values) painter.drawLine(QPointF(plot.left(), Y(v)), QPointF(plot.right(), Y(v)));
    for (double f : frequencies) {
      painter.drawLine(QPointF(X(f), plot.top()), QPointF(X(f), plot.bottom()));
    }
    painter.setPen(QPen(Qt::gray, lineWidth));
    painter.drawRect(plot);
    painter.setPen(Qt::black);
    for (double v : values) {
      const QString t = FormatNumber(v, locale_, 4);
      painter.drawText(QPointF(plot.left() - fm.horizontalAdvance(t) - fm.height() * 0.25, Y(v) + fm.ascent() / 2 - 1), t);
    }
    for (double f : frequencies) {
      const QString t = FormatNumber(f / fScale, locale_, 6);
      painter.drawText(QPointF(X(f) - fm.horizontalAdvance(t) / 2, plot.bottom() + fm.ascent() + 1), t);
    }
    if (which == kPlots - 1) {
      painter.drawText(QPointF(plot.right() - fm.horizontalAdvance(fUnit), plot.bottom() + fm.height() + fm.ascent()), fUnit);
    }

    // The curves break where a value is infinite.
    painter.save();
    // The clip is widened by one line width so thick strokes at the plot's edges are not cut in
    // half.
    painter.setClipRect(plot.adjusted(-lineWidth, -lineWidth, lineWidth, lineWidth));
    const auto curve = [&](const std::vector<std::optional<double>>& values, const QColor& colour, double width,
                           Qt::PenStyle style) {
      // A run ends at each infinite point; a new run starts only after a non-empty one, so a
      // stretch of infinite points leaves a single gap.
      std::vector<QPolygonF> runs(1);
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] && std::isfinite(*values[i])) {
          runs.back() << QPointF(X(sweep[i].hz), Y(*values[i]));
        } else if (!runs.back().isEmpty()) {
          runs.emplace_back();
        }
      }
      DrawThick(painter, runs, colour, width, style);
    };
    // The dashed curve is drawn first so the solid curve lies on top of it.
    if (!s.second.empty()) curve(s.second, kSecond, lineWidth, Qt::DashLine);
    curve(s.values, kCurve, lineWidth * 2, Qt::SolidLine);
    painter.restore();

    // The cursor is drawn as a dotted line across all three plots at the same frequency.
    if (cursor_ && *cursor_ < sweep.size()) {
      painter.setPen(QPen(Qt::black, lineWidth, Qt::DotLine));
      const double x = X(sweep[*cursor_].hz);
      painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
  }
  painter.restore();
}

void BandPlots::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, rect());
  // A focus frame in the palette's highlight colour shows that the keys reach the plots.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

void BandPlots::mouseMoveEvent(QMouseEvent* event) {
  const auto index = IndexAt(event->position().x());
  // With fewer than two points there is no index, and the cursor is left as it is.
  if (!index) return;
  MoveCursor(index);
  QToolTip::showText(event->globalPosition().toPoint(), PointText(*index), this);
}

void BandPlots::leaveEvent(QEvent*) {
  QToolTip::hideText();
  // Leaving clears the cursor and tells onCursorMoved.
  MoveCursor(std::nullopt);
}

void BandPlots::keyPressEvent(QKeyEvent* event) {
  if (!result_ || !result_->ok() || result_->sweep.size() < 2) return QWidget::keyPressEvent(event);
  const std::optional<std::size_t> next =
      SweepCursorStep(event->key(), cursor_, result_->marked, result_->sweep.size(), false);
  if (!next) return QWidget::keyPressEvent(event);
  MoveCursor(next);
  if (cursor_) {
    const QRectF plot = PlotArea(rect(), 0);
    // The same linear mapping as Render's X, on the top plot, places the tooltip at the cursor's
    // frequency.
    const double x = plot.left() + (result_->sweep[*cursor_].hz - result_->sweep.front().hz) /
                                       (result_->sweep.back().hz - result_->sweep.front().hz) * plot.width();
    QToolTip::showText(mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(plot.center().y()))), PointText(*cursor_), this);
  }
}

void BandPlots::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void BandPlots::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Restores the summary that MoveCursor replaced with a single point's text.
  setAccessibleDescription(TextEquivalent());
  update();
}

}  // namespace dresk::feedwindow
