/*
 * Draws a Smith chart of a workbench result and says it in words for tooltips and assistive
 * technology. SetResult stores a shared result and locale; Render paints the grid, the load's SWR
 * circle, the path along the line, the band at the input, the load and input marks, the cursor
 * ring and a key into any painter and area it is given, and paintEvent passes the widget's own. Γ
 * is mapped to the screen through ChartCircle and ToScreen/FromScreen, which painting and
 * hit-testing both take from the widget's font, so a tooltip's point matches what is drawn. The
 * cursor is kept within the sweep: SetCursor sets it quietly, while MoveCursor also announces it
 * and calls onCursorMoved. The free text functions are also used by the results table.
 */
#include "feedwindow/smith_chart.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

#include "designer/accessible_roles.h"
#include "designer/quantity_text.h"
#include "feedwindow/plot_strokes.h"
#include "feedwindow/sweep_cursor.h"
#include "feedline/load.h"
#include "rf/constants.h"

namespace dresk::feedwindow {

using designer::FormatNumber;
using designer::ShownNumber;
using designer::GiveRole;

namespace {

// Converts the radians of std::atan2 and std::cos to the degrees that QPainter::drawArc takes, and
// back.
constexpr double kRadToDeg = rf::kDegreesPerRadian;

// Grid lines and the grid labels and rim.
const QColor kGrid(200, 200, 200);
const QColor kGridText(110, 110, 110);
// The trace colours; ChartKey repeats them so each key row matches its trace.
const QColor kPathColour(235, 150, 70);
const QColor kBandColour(0, 90, 190);
const QColor kLoadColour(190, 0, 40);
const QColor kInputColour(0, 130, 60);
const QColor kCircleColour(120, 120, 170);

// Maps the unit Γ circle onto the square `circle`. y is negated because screen y grows downward.
// For example, Γ = j lands at the middle of the top edge.
QPointF ToScreen(const QRectF& circle, feedline::Complex g) {
  const double r = circle.width() / 2;
  return {circle.center().x() + r * g.real(), circle.center().y() - r * g.imag()};
}

// The inverse of ToScreen; a point outside the drawn rim gives |Γ| > 1.
feedline::Complex FromScreen(const QRectF& circle, const QPointF& p) {
  const double r = circle.width() / 2;
  return {(p.x() - circle.center().x()) / r, (circle.center().y() - p.y()) / r};
}

// Turns a circle given in Γ units (centre and radius) into its screen bounding box.
QRectF CircleRect(const QRectF& chart, double cx, double cy, double radius) {
  const QPointF c = ToScreen(chart, {cx, cy});
  const double r = radius * chart.width() / 2;
  return {c.x() - r, c.y() - r, 2 * r, 2 * r};
}

// The key in the chart's top left corner: a stroke of each trace's pen and
// what it shows, a row each.
class ChartKey {
 public:
  // The first row sits one line height below the top of the area and 0.4 of a line in from the
  // left.
  ChartKey(QPainter& painter, const QRectF& area, double lineWidth)
      : painter_(painter), fm_(painter.font()), lineWidth_(lineWidth), x_(area.left() + fm_.height() * 0.4),
        y_(area.top() + fm_.height()) {}
  // Each call adds one row below the previous one, so the order of calls is the order of the rows.
  // The stroke is 1.2 rows long at a third of the ascent above the text's baseline, and twice the
  // line width so it is easy to see.
  void operator()(const QColor& colour, Qt::PenStyle style, const QString& text) {
    const double row = fm_.height(), strokeY = y_ - fm_.ascent() / 3;
    painter_.setPen(QPen(colour, lineWidth_ * 2, style));
    painter_.drawLine(QPointF(x_, strokeY), QPointF(x_ + row * 1.2, strokeY));
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(x_ + row * 1.6, y_), text);
    y_ += row;
  }

 private:
  QPainter& painter_;
  QFontMetricsF fm_;
  double lineWidth_, x_, y_;
};

}  // namespace

// Any NaN or infinity becomes the word "undefined", never a printed number.
QString FigureText(double value, const QLocale& locale, int digits) {
  return std::isfinite(value) ? FormatNumber(value, locale, digits) : QObject::tr("undefined");
}

// An empty optional is an open load, shown as infinite; a non-finite part makes the whole
// impedance "undefined".
QString ImpedanceText(const std::optional<feedline::Complex>& z, const QLocale& locale, int digits) {
  if (!z) return QObject::tr("open (infinite)");
  if (!std::isfinite(z->real()) || !std::isfinite(z->imag())) return QObject::tr("undefined");
  // A part lost in the rounding of the other shows as the zero it is.
  const double tiny = 1e-12 * std::abs(*z);
  const double r = std::abs(z->real()) < tiny ? 0.0 : z->real();
  const double x = std::abs(z->imag()) < tiny ? 0.0 : z->imag();
  return ShownNumber(r, locale, digits) + (x < 0 ? QStringLiteral(" − j") : QStringLiteral(" + j")) +
         FormatNumber(std::abs(x), locale, digits) + QStringLiteral(" Ω");
}

// Shown as magnitude ∠ angle in degrees, with "undefined" if either part is not finite.
QString ReflectionText(feedline::Complex gamma, const QLocale& locale, int digits) {
  if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) return QObject::tr("undefined");
  return FormatNumber(std::abs(gamma), locale, digits) + QStringLiteral(" ∠ ") +
         ShownNumber(feedline::AngleDegrees(gamma), locale, digits) + QStringLiteral("°");
}

// With the input's phase lost there is no input impedance to show, even though zIn may hold a
// number.
QString InputImpedanceText(const feedline::FeedPoint& p, const QLocale& locale, int digits) {
  return p.inputPhaseLost ? QObject::tr("undefined") : ImpedanceText(p.zIn, locale, digits);
}

// |Γin| is still known when the phase is lost, so only the angle reads "undefined".
QString InputReflectionText(const feedline::FeedPoint& p, const QLocale& locale, int digits) {
  if (!p.inputPhaseLost) return ReflectionText(p.gammaIn, locale, digits);
  return FigureText(std::abs(p.gammaIn), locale, digits) + QStringLiteral(" ∠ ") + QObject::tr("undefined");
}

// Picks the largest unit the frequency reaches. For example, 14.2e6 Hz takes the MHz branch and
// prints 14.2 MHz; anything below 1 kHz stays in Hz.
QString FrequencyText(double hz, const QLocale& locale, int digits) {
  if (hz >= 1e9) return FormatNumber(hz / 1e9, locale, digits) + QStringLiteral(" GHz");
  if (hz >= 1e6) return FormatNumber(hz / 1e6, locale, digits) + QStringLiteral(" MHz");
  if (hz >= 1e3) return FormatNumber(hz / 1e3, locale, digits) + QStringLiteral(" kHz");
  return FormatNumber(hz, locale, digits) + QStringLiteral(" Hz");
}

// Mouse tracking lets tooltips follow the pointer without a button pressed, and StrongFocus lets
// the arrow keys reach the sweep cursor.
SmithChart::SmithChart(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  GiveRole(this, QAccessible::Chart, tr("Smith chart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Both hints scale with the font: a square 22 lines of text on a side, and 12 at least.
QSize SmithChart::sizeHint() const {
  const int side = fontMetrics().height() * 22;
  return {side, side};
}

QSize SmithChart::minimumSizeHint() const {
  const int side = fontMetrics().height() * 12;
  return {side, side};
}

// Stores the result shared with its other viewers and refreshes the accessible description from
// the new result.
void SmithChart::SetResult(std::shared_ptr<const WorkbenchResult> result, const QLocale& locale) {
  result_ = std::move(result);
  locale_ = locale;
  // A cursor past the new sweep's end, or on a failed or empty result, is dropped rather than left
  // pointing at a point that no longer exists.
  if (cursor_ && (!result_ || !result_->ok() || *cursor_ >= result_->sweep.size())) cursor_.reset();
  setAccessibleDescription(TextEquivalent());
  update();
}

// Sets the cursor with no announcement and no callback; an index outside the sweep clears it. This
// is the entry point for another view's cursor, so that syncing never echoes back through
// onCursorMoved.
void SmithChart::SetCursor(std::optional<std::size_t> index) {
  if (index && (!result_ || !result_->ok() || *index >= result_->sweep.size())) index.reset();
  cursor_ = index;
  update();
}

// Used for the user's own moves: after SetCursor's checks it announces the point to assistive
// technology and tells the owner through onCursorMoved, even when the cursor ended up empty.
void SmithChart::MoveCursor(std::optional<std::size_t> index) {
  SetCursor(index);
  if (cursor_) {
    // What the keys reach is read out as the mouse's tooltip would show it.
    const QString text = PointText(*cursor_);
    setAccessibleDescription(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (onCursorMoved) onCursorMoved(cursor_);
}

// The chart is the largest square that fits the area less a margin of 1.6 lines on each side for
// the rim labels, and never smaller than 10 pixels.
QRectF SmithChart::ChartCircle(const QRectF& area) const {
  const double margin = fontMetrics().height() * 1.6;
  const double side = std::max(10.0, std::min(area.width(), area.height()) - 2 * margin);
  return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

// Gives an empty text for an index outside the sweep.
QString SmithChart::PointText(std::size_t index) const {
  if (!result_ || !result_->ok() || index >= result_->sweep.size()) return {};
  // With an unknown phase no point stands alone, so every index gives the whole-chart description.
  if (result_->phase) return UnknownPhaseText();
  const feedline::FeedPoint& p = result_->sweep[index];
  QString text = tr("At %1, the input: %2, Γ %3").arg(FrequencyText(p.hz, locale_), InputImpedanceText(p, locale_),
                                                       InputReflectionText(p, locale_));
  if (p.swrIn) text += tr(", SWR %1").arg(FormatNumber(*p.swrIn, locale_, 4));
  return text;
}

// The whole chart in words, used as the accessible description whenever the cursor is not being
// read out.
QString SmithChart::TextEquivalent() const {
  if (!result_) return tr("Empty.");
  if (!result_->ok()) return tr("Nothing to show: %1.").arg(QString::fromStdString(result_->error));
  if (result_->phase) return UnknownPhaseText();
  const feedline::FeedPoint& m = result_->Marked();
  QString text = tr("Normalised to %1 Ω.").arg(FormatNumber(result_->nominalZ0, locale_, 5));
  text += QLatin1Char(' ') + tr("Load: %1, Γ %2").arg(ImpedanceText(m.zLoad, locale_), ReflectionText(m.gammaLoad, locale_));
  if (m.swrLoad) text += tr(", on the SWR %1 circle").arg(FormatNumber(*m.swrLoad, locale_, 4));
  text += QLatin1String(". ") + PointText(result_->marked) + QLatin1Char('.');
  // Γ turns through 2βl along the line, so the turns are 2βl/2π = βl/π. For example, βl = 3π gives
  // 3 turns; an empty path counts as 0.
  const double turns = result_->path.empty() ? 0
                       : result_->line->At(m.hz).gamma.imag() * result_->metres / 3.141592653589793;
  // Any matched loss above zero is described as a spiral; zero is described as a circle.
  const QString how = m.matchedLossDb > 0 ? tr("spiralling in with the loss") : tr("on the SWR circle, the line being lossless");
  text += QLatin1Char(' ') + tr("The path along the line turns %1 times round the centre, %2.")
                                 .arg(FormatNumber(turns, locale_, 3), how);
  if (result_->sweep.size() > 1) {
    const feedline::FeedPoint& a = result_->sweep.front();
    const feedline::FeedPoint& b = result_->sweep.back();
    text += QLatin1Char(' ') + tr("The band from %1 to %2 at the input: starts at %3, ends at %4.")
                                   .arg(FrequencyText(a.hz, locale_), FrequencyText(b.hz, locale_),
                                        InputImpedanceText(a, locale_), InputImpedanceText(b, locale_));
    // Says that the band's points are drawn unjoined, matching the dots Render draws in that case.
    if (result_->bandPointsOnly) text += QLatin1Char(' ') + tr("Its points lie too far apart in phase to be joined: each is shown alone.");
  }
  return text;
}

// Tooltip text for a pointer position: nothing outside the rim, then the nearest sweep point, then
// the load, then the impedance of the grid at that point.
QString SmithChart::ValueAt(const QPointF& position) const {
  const QRectF circle = ChartCircle(rect());
  const feedline::Complex g = FromScreen(circle, position);
  if (std::abs(g) > 1.0 || !result_ || !result_->ok()) return {};
  // A marked point within a few pixels wins over the grid.
  const double reach = fontMetrics().height() * 0.5;
  std::optional<std::size_t> nearest;
  double best = reach;
  // Of an SWR load of unknown phase no point is marked: the grid's value.
  for (std::size_t i = 0; !result_->phase && i < result_->sweep.size(); ++i) {
    const double d = QLineF(ToScreen(circle, result_->sweep[i].gammaIn), position).length();
    // With `<=`, a later point at the same distance takes over from an earlier one.
    if (d <= best) best = d, nearest = i;
  }
  if (nearest) return PointText(*nearest);
  const feedline::FeedPoint& m = result_->Marked();
  // The load mark is checked only after the sweep points, so an input point drawn over the load
  // wins.
  if (!result_->phase && QLineF(ToScreen(circle, m.gammaLoad), position).length() <= reach) {
    return tr("The load: %1, Γ %2").arg(ImpedanceText(m.zLoad, locale_), ReflectionText(m.gammaLoad, locale_));
  }
  const double z0 = result_->nominalZ0;
  std::optional<feedline::Complex> z;
  // At Γ = 1 the impedance is infinite; `z` is left empty there so ImpedanceText shows an open.
  if (std::abs(1.0 - g) > 1e-12) z = z0 * (1.0 + g) / (1.0 - g);
  QString text = tr("Here: %1, Γ %2").arg(ImpedanceText(z, locale_), ReflectionText(g, locale_));
  // The SWR is added only where SwrOf gives one for this |Γ|.
  if (const auto swr = feedline::SwrOf(std::abs(g))) text += tr(", SWR %1").arg(FormatNumber(*swr, locale_, 4));
  return text;
}

// Draws into any painter and area, with everything sized from the widget's font.
// painter.save/restore keep the caller's painter state unchanged.
void SmithChart::Render(QPainter& painter, const QRectF& area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, Qt::white);
  const QRectF circle = ChartCircle(area);
  const double lineWidth = std::max(1.0, fontMetrics().height() / 12.0);

  // The grid: circles of constant resistance, arcs of constant reactance.
  painter.setPen(QPen(kGrid, lineWidth * 0.8));
  painter.setBrush(Qt::NoBrush);
  static const double kValues[] = {0.2, 0.5, 1, 2, 5};
  // The constant-resistance circle r has its centre at Γ = r/(1 + r) and radius 1/(1 + r). For
  // example, r = 1 gives centre 0.5 and radius 0.5, through the centre of the chart.
  for (double r : kValues) painter.drawEllipse(CircleRect(circle, r / (1 + r), 0, 1 / (1 + r)));
  // Each reactance arc from Γ = 1 to where it meets the rim, the way that
  // stays inside the chart (computed: a clip path costs a frame's budget).
  for (double x : kValues) {
    for (double sign : {1.0, -1.0}) {
      // The reactance ±x lies on a circle with centre (1, ±1/x) and radius 1/x. Only the arc from
      // Γ = 1 to the rim point `end` lies inside the chart.
      const double cy = sign / x;
      const feedline::Complex end = (feedline::Complex(0, sign * x) - 1.0) / (feedline::Complex(0, sign * x) + 1.0);
      // a1 is the angle of Γ = 1 as seen from the arc's centre, and a2 the angle of the rim point.
      const double a1 = std::atan2(-cy, 0.0) * kRadToDeg;
      const double a2 = std::atan2(end.imag() - cy, end.real() - 1) * kRadToDeg;
      // For x = 1: a1 = −90° and a2 = 180°, so the span is 270° counter-clockwise. Its middle at
      // 45° lies at |Γ| ≈ 2.41, outside the chart, so the span becomes −90° (clockwise).
      double span = std::fmod(a2 - a1 + 720.0, 360.0);  // counter-clockwise, 0 ... 360
      const double middle = (a1 + span / 2) / kRadToDeg;
      const feedline::Complex mid(1 + std::cos(middle) / x, cy + std::sin(middle) / x);
      if (std::abs(mid) > 1) span -= 360;  // the other way round
      // drawArc takes its angles in sixteenths of a degree.
      painter.drawArc(CircleRect(circle, 1, cy, 1 / x), static_cast<int>(std::lround(a1 * 16)),
                      static_cast<int>(std::lround(span * 16)));
    }
  }
  // The real axis, the zero-reactance line.
  painter.drawLine(ToScreen(circle, {-1, 0}), ToScreen(circle, {1, 0}));
  painter.setPen(QPen(kGridText, lineWidth));
  // The rim |Γ| = 1 is drawn last and darker, over the grid's ends.
  painter.drawEllipse(circle);

  // Labels: r along the axis, x round the rim.
  QFont small = font();
  // The labels use a font 0.8 of the widget's.
  small.setPointSizeF(small.pointSizeF() * 0.8);
  painter.setFont(small);
  const QFontMetricsF fm(small);
  for (double r : kValues) {
    const QString t = FormatNumber(r, locale_, 2);
    // Each r label sits where its circle crosses the axis on the left, Γ = (r − 1)/(r + 1). For
    // example, r = 1 is labelled at the centre.
    const QPointF at = ToScreen(circle, {(r - 1) / (r + 1), 0});
    painter.drawText(QPointF(at.x() + 2, at.y() - 2), t);
  }
  for (double x : kValues) {
    for (double sign : {1.0, -1.0}) {
      // Where the arc of reactance ±x meets the rim: Γ of z = j·x.
      const feedline::Complex g = (feedline::Complex(0, sign * x) - 1.0) / (feedline::Complex(0, sign * x) + 1.0);
      // Scaling Γ by 1.06 puts the label just outside the rim, centred on the point.
      const QPointF at = ToScreen(circle, g * 1.06);
      const QString t = (sign > 0 ? QStringLiteral("+j") : QStringLiteral("−j")) + FormatNumber(x, locale_, 2);
      painter.drawText(QPointF(at.x() - fm.horizontalAdvance(t) / 2, at.y() + fm.ascent() / 2), t);
    }
  }

  // A result with an unknown phase is drawn as two circles in RenderUnknownPhase instead of
  // points. A failed or missing result leaves the bare grid.
  if (result_ && result_->ok() && result_->phase) {
    RenderUnknownPhase(painter, area, circle, lineWidth);
  } else if (result_ && result_->ok()) {
    const feedline::FeedPoint& m = result_->Marked();
    // The load's constant-SWR circle; the input lies inside it by the loss.
    const double gl = std::min(1.0, std::abs(m.gammaLoad));
    painter.setPen(QPen(kCircleColour, lineWidth, Qt::DashLine));
    painter.drawEllipse(CircleRect(circle, 0, 0, gl));

    // The path along the line is drawn before the band and the marks, which are painted over it.
    QPolygonF path;
    path.reserve(static_cast<int>(result_->path.size()));
    for (const feedline::Complex& g : result_->path) path << ToScreen(circle, g);
    // One opaque pixel, a lighter shade so the band shows over it: that
    // takes the rasteriser's fast path, and a long line's spiral has
    // thousands of points.
    QPen pathPen(kPathColour, 1);
    pathPen.setCosmetic(true);
    painter.setPen(pathPen);
    painter.drawPolyline(path);

    // If any band point has lost its phase, there is nowhere to put it, so no band is drawn at
    // all.
    const bool bandHasPhase = std::none_of(result_->sweep.begin(), result_->sweep.end(),
                                           [](const feedline::FeedPoint& p) { return p.inputPhaseLost; });
    if (result_->sweep.size() > 1 && bandHasPhase) {
      QPolygonF band;
      const QPointF first = ToScreen(circle, result_->sweep.front().gammaIn);
      const QPointF last = ToScreen(circle, result_->sweep.back().gammaIn);
      // Each point becomes a two-point polyline one line width long. DrawThick rounds the width of
      // three line widths to its strokes, at most four.
      if (result_->bandPointsOnly) {
        // Too far apart to join: each point a dot, none joined by a chord.
        std::vector<QPolygonF> dots;
        for (const feedline::FeedPoint& p : result_->sweep) {
          const QPointF at = ToScreen(circle, p.gammaIn);
          // A dot within a pixel of the last one kept would change no pixel and is skipped.
          if (!dots.empty() && QLineF(dots.back().front(), at).length() < 1) continue;
          dots.push_back(QPolygonF({at, at + QPointF(lineWidth, 0)}));
        }
        DrawThick(painter, dots, kBandColour, lineWidth * 3, Qt::SolidLine);
      } else {
        // A denser bandPath, when given, is drawn instead of the bare sweep points.
        if (result_->bandPath.empty()) {
          band.reserve(static_cast<int>(result_->sweep.size()));
          for (const feedline::FeedPoint& p : result_->sweep) band << ToScreen(circle, p.gammaIn);
        } else {
          band.reserve(static_cast<int>(result_->bandPath.size()));
          for (const feedline::Complex& g : result_->bandPath) band << ToScreen(circle, g);
        }
        DrawThick(painter, {band}, kBandColour, lineWidth * 2, Qt::SolidLine);
      }
      // The ends: a square at the start, a triangle at the stop, named.
      const double s = fm.height() * 0.35;
      painter.setBrush(kBandColour);
      painter.setPen(QPen(kBandColour, lineWidth));
      const QPointF a = first, b = last;
      painter.drawRect(QRectF(a.x() - s, a.y() - s, 2 * s, 2 * s));
      painter.drawPolygon(QPolygonF({QPointF(b.x(), b.y() - s * 1.3), QPointF(b.x() - s * 1.2, b.y() + s),
                                     QPointF(b.x() + s * 1.2, b.y() + s)}));
      painter.setPen(Qt::black);
      painter.drawText(QPointF(a.x() + 2 * s, a.y() - s), FrequencyText(result_->sweep.front().hz, locale_, 6));
      painter.drawText(QPointF(b.x() + 2 * s, b.y() + 2 * s), FrequencyText(result_->sweep.back().hz, locale_, 6));
    }

    // The marks' size scales with the small font.
    const double dot = fm.height() * 0.4;
    const QPointF load = ToScreen(circle, m.gammaLoad);
    painter.setPen(QPen(Qt::white, lineWidth));
    painter.setBrush(kLoadColour);
    painter.drawEllipse(load, dot, dot);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(load.x() + dot * 1.5, load.y() - dot), tr("Load"));
    // An input whose phase is lost has no point to mark, only its |Γ|.
    if (!m.inputPhaseLost) {
      const QPointF input = ToScreen(circle, m.gammaIn);
      painter.setPen(QPen(Qt::white, lineWidth));
      painter.setBrush(kInputColour);
      painter.drawPolygon(QPolygonF({QPointF(input.x(), input.y() - dot * 1.4), QPointF(input.x() + dot * 1.4, input.y()),
                                     QPointF(input.x(), input.y() + dot * 1.4), QPointF(input.x() - dot * 1.4, input.y())}));
      painter.setPen(Qt::black);
      painter.drawText(QPointF(input.x() + dot * 1.8, input.y() + dot * 2.5), tr("Input"));
    }

    // The range test repeats SetCursor's check, so an out-of-range cursor never indexes the sweep
    // while painting.
    if (cursor_ && *cursor_ < result_->sweep.size()) {
      const QPointF c = ToScreen(circle, result_->sweep[*cursor_].gammaIn);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(Qt::black, lineWidth * 1.5));
      painter.drawEllipse(c, dot * 1.8, dot * 1.8);
    }

    // The key, in the top left corner.
    ChartKey key(painter, area, lineWidth);
    key(kPathColour, Qt::SolidLine, tr("along the line at %1").arg(FrequencyText(m.hz, locale_, 6)));
    if (result_->sweep.size() > 1) key(kBandColour, Qt::SolidLine, tr("band at the input"));
    key(kCircleColour, Qt::DashLine, tr("SWR of the load"));
    // The reference impedance sits in the bottom left corner, just above the descent.
    painter.drawText(QPointF(area.left() + fm.height() * 0.4, area.bottom() - fm.descent() - 2),
                     tr("Z0 = %1 Ω").arg(FormatNumber(result_->nominalZ0, locale_, 5)));
  }
  painter.restore();
}

// An SWR load of unknown phase is no point: the chart shows the circle of
// loads that SWR allows and the circle of inputs they give, with no point
// on either singled out.
void SmithChart::RenderUnknownPhase(QPainter& painter, const QRectF& area, const QRectF& circle,
                                    double lineWidth) const {
  // The input circle is drawn first, then the dashed load circle on top of it.
  const QFontMetricsF fm(painter.font());
  QPolygonF loads, inputs;
  for (const feedline::Complex& g : result_->loadLocus) loads << ToScreen(circle, g);
  for (const feedline::Complex& g : result_->inputLocus) inputs << ToScreen(circle, g);
  DrawThick(painter, {inputs}, kInputColour, lineWidth * 2.5, Qt::SolidLine);
  DrawThick(painter, {loads}, kLoadColour, lineWidth * 1.5, Qt::DashLine);
  painter.setPen(Qt::black);
  // Each label is centred over its circle's bounding box: "Loads" above, "Inputs" below, and none
  // for an empty locus.
  if (!loads.isEmpty()) {
    const QRectF box = loads.boundingRect();
    painter.drawText(QPointF(box.center().x() - fm.horizontalAdvance(tr("Loads")) / 2, box.top() - fm.descent() - 2),
                     tr("Loads"));
  }
  if (!inputs.isEmpty()) {
    const QRectF box = inputs.boundingRect();
    painter.drawText(QPointF(box.center().x() - fm.horizontalAdvance(tr("Inputs")) / 2, box.bottom() + fm.ascent() + 2),
                     tr("Inputs"));
  }
  // The key names the SWR and its reference, since no single load is shown.
  ChartKey key(painter, area, lineWidth);
  key(kLoadColour, Qt::DashLine,
      tr("loads of SWR %1 against %2 Ω, phase unknown")
          .arg(FormatNumber(result_->swr, locale_, 5), FormatNumber(result_->swrReferenceOhms, locale_, 5)));
  key(kInputColour, Qt::SolidLine, tr("the input for each of them at %1").arg(FrequencyText(result_->Marked().hz, locale_, 6)));
  painter.drawText(QPointF(area.left() + fm.height() * 0.4, area.bottom() - fm.descent() - 2),
                   tr("Z0 = %1 Ω").arg(FormatNumber(result_->nominalZ0, locale_, 5)));
}

// The chart in words for an SWR load of unknown phase.
QString SmithChart::UnknownPhaseText() const {
  // The span lambda prints a range as low … high with its unit, or "unbounded" where the range has
  // no value.
  const feedline::PhaseRange& range = *result_->phase;
  const auto span = [this](const std::optional<feedline::Range>& r, const QString& unit) {
    if (!r) return tr("unbounded");
    return FormatNumber(r->low, locale_, 4) + QStringLiteral(" … ") + FormatNumber(r->high, locale_, 4) + unit;
  };
  QString text = tr("Normalised to %1 Ω.").arg(FormatNumber(result_->nominalZ0, locale_, 5));
  text += QLatin1Char(' ') + tr("Load: SWR %1 against %2 Ω with its phase unknown, anywhere on the dashed circle.")
                                 .arg(FormatNumber(result_->swr, locale_, 5), FormatNumber(result_->swrReferenceOhms, locale_, 5));
  // An empty input locus is reported as the line being too long for the input's phase to be known;
  // only the SWR range is given then.
  if (result_->inputLocus.empty()) {
    return text + QLatin1Char(' ') + tr("At %1 the line is too long for the input's phase to be known: SWR %2.")
                                         .arg(FrequencyText(result_->Marked().hz, locale_), span(range.swrIn, QString()));
  }
  text += QLatin1Char(' ') + tr("At %1 the input lies on the solid circle: SWR %2, R %3, X %4.")
                                 .arg(FrequencyText(result_->Marked().hz, locale_), span(range.swrIn, QString()),
                                      span(range.resistanceIn, QStringLiteral(" Ω")), span(range.reactanceIn, QStringLiteral(" Ω")));
  return text;
}

// The focus frame is drawn here rather than in Render, so only the on-screen chart has it.
void SmithChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, rect());
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

// A position with no text, such as outside the rim, hides any tooltip already shown.
void SmithChart::mouseMoveEvent(QMouseEvent* event) {
  const QString text = ValueAt(event->position());
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPosition().toPoint(), text, this);
  }
}

void SmithChart::leaveEvent(QEvent*) { QToolTip::hideText(); }

// Keys go to QWidget when there is nothing to step through, or when SweepCursorStep gives no index
// for the key.
void SmithChart::keyPressEvent(QKeyEvent* event) {
  if (!result_ || !result_->ok() || result_->sweep.empty()) return QWidget::keyPressEvent(event);
  const std::optional<std::size_t> next =
      SweepCursorStep(event->key(), cursor_, result_->marked, result_->sweep.size(), true);
  if (!next) return QWidget::keyPressEvent(event);
  MoveCursor(next);
  // Shows the same text the accessible description gets, at the cursor's point on the chart rather
  // than at the mouse.
  if (cursor_) {
    const QRectF circle = ChartCircle(rect());
    QToolTip::showText(mapToGlobal(ToScreen(circle, result_->sweep[*cursor_].gammaIn).toPoint()),
                       PointText(*cursor_), this);
  }
}

// Repaints so paintEvent draws the focus frame.
void SmithChart::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

// Puts the whole-chart description back in place of the last point read out, and repaints to
// remove the focus frame.
void SmithChart::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  setAccessibleDescription(TextEquivalent());
  update();
}

}  // namespace dresk::feedwindow
