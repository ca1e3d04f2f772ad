#include "designer/cross_section.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <utility>

namespace dresk::designer {

namespace {

// The drawings are made on a canvas of these units, scaled to the widget
// with the aspect kept; the letters keep the widget's font.
constexpr double kCanvasWidth = 240;
constexpr double kCanvasHeight = 150;

const std::map<std::string, std::vector<std::pair<std::string, const char*>>>& Symbols() {
  static const std::map<std::string, std::vector<std::pair<std::string, const char*>>> symbols = {
      {"coax", {{"inner", "d"}, {"outer", "D"}}},
      {"twin", {{"diameter", "d"}, {"spacing", "s"}}},
      {"microstrip", {{"w", "w"}, {"h", "h"}, {"t", "t"}}},
      {"stripline", {{"w", "w"}, {"b", "b"}, {"t", "t"}}},
      {"offset-stripline", {{"w", "w"}, {"b", "b"}, {"t", "t"}, {"offset", "o"}}},
      {"cpw", {{"w", "w"}, {"s", "s"}, {"h", "h"}, {"t", "t"}}},
      {"gcpw", {{"w", "w"}, {"s", "s"}, {"h", "h"}, {"t", "t"}}},
      {"coupled-microstrip", {{"w", "w"}, {"s", "s"}, {"h", "h"}, {"t", "t"}}},
      {"coupled-stripline", {{"w", "w"}, {"s", "s"}, {"b", "b"}, {"t", "t"}}},
      {"twisted-pair", {{"diameter", "d"}, {"insulation", "D"}}},
      {"waveguide", {{"a", "a"}, {"b", "b"}}},
  };
  return symbols;
}

const QColor kMetal(184, 115, 51);
const QColor kDielectric(206, 228, 186);

// Canvas units to widget pixels, and the shapes and dimension marks.
class Canvas {
 public:
  Canvas(QPainter& painter, const QRectF& area, const QColor& ink, const QColor& paper)
      : p_(painter), area_(area), ink_(ink), paper_(paper) {
    scale_ = std::min(area.width() / kCanvasWidth, area.height() / kCanvasHeight);
    origin_ = QPointF(area.center().x() - kCanvasWidth * scale_ / 2, area.center().y() - kCanvasHeight * scale_ / 2);
  }

  QPointF At(double x, double y) const { return origin_ + QPointF(x * scale_, y * scale_); }
  QRectF Box(double x1, double y1, double x2, double y2) const { return QRectF(At(x1, y1), At(x2, y2)); }

  void Fill(double x1, double y1, double x2, double y2, const QColor& colour) {
    p_.setPen(QPen(colour.darker(130), 1));
    p_.setBrush(colour);
    p_.drawRect(Box(x1, y1, x2, y2));
  }
  void Disc(double cx, double cy, double r, const QColor& colour) {
    p_.setPen(QPen(colour.darker(130), 1));
    p_.setBrush(colour);
    p_.drawEllipse(At(cx, cy), r * scale_, r * scale_);
  }
  void Ring(double cx, double cy, double inner, double outer, const QColor& colour) {
    QPainterPath path;
    path.addEllipse(At(cx, cy), outer * scale_, outer * scale_);
    path.addEllipse(At(cx, cy), inner * scale_, inner * scale_);
    p_.setPen(QPen(colour.darker(130), 1));
    p_.setBrush(colour);
    p_.drawPath(path);
  }
  void Dashed(double x1, double y1, double x2, double y2) {
    p_.setPen(QPen(ink_, 1, Qt::DashLine));
    p_.drawLine(At(x1, y1), At(x2, y2));
  }
  // A thin line from a shape's edge out to a dimension line.
  void Extension(double x1, double y1, double x2, double y2) {
    p_.setPen(QPen(ink_, 1, Qt::DotLine));
    p_.drawLine(At(x1, y1), At(x2, y2));
  }

  // A horizontal dimension from x1 to x2 at height y, its letter above
  // (or below) the middle.
  void Horizontal(double x1, double x2, double y, const QString& letter, bool below = false) {
    Arrow(At(x1, y), At(x2, y));
    const QPointF mid = At((x1 + x2) / 2, y);
    Letter(letter, mid + QPointF(0, below ? Em() * 0.7 : -Em() * 0.7));
  }
  // A vertical dimension from y1 to y2 at x, its letter to the right (or left).
  void Vertical(double x, double y1, double y2, const QString& letter, bool left = false) {
    Arrow(At(x, y1), At(x, y2));
    const QPointF mid = At(x, (y1 + y2) / 2);
    Letter(letter, mid + QPointF(left ? -Em() * 0.7 : Em() * 0.7, 0));
  }

  void Text(const QString& text) {
    p_.setPen(ink_);
    p_.drawText(area_, Qt::AlignCenter | Qt::TextWordWrap, text);
  }

 private:
  double Em() const { return p_.fontMetrics().height(); }

  void Arrow(const QPointF& a, const QPointF& b) {
    p_.setPen(QPen(ink_, 1.2));
    p_.drawLine(a, b);
    const QPointF d = b - a;
    const double length = std::max(1e-9, std::hypot(d.x(), d.y()));
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    // Heads no longer than a third of the line, so that short ones still read.
    const double head = std::min(6.0, length / 3);
    p_.setBrush(ink_);
    for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
      const QPointF base = tip + dir * head;
      p_.drawPolygon(QPolygonF({tip, base + n * head * 0.45, base - n * head * 0.45}));
    }
  }

  // The letter centred on `at`, on a patch of paper, kept inside the widget.
  void Letter(const QString& letter, QPointF at) {
    const QFontMetricsF fm(p_.font());
    QRectF box(0, 0, fm.horizontalAdvance(letter) + 4, fm.height());
    box.moveCenter(at);
    if (box.left() < area_.left()) box.moveLeft(area_.left());
    if (box.right() > area_.right()) box.moveRight(area_.right());
    if (box.top() < area_.top()) box.moveTop(area_.top());
    if (box.bottom() > area_.bottom()) box.moveBottom(area_.bottom());
    p_.setPen(Qt::NoPen);
    p_.setBrush(paper_);
    p_.drawRect(box);
    p_.setPen(ink_);
    p_.drawText(box, Qt::AlignCenter, letter);
  }

  QPainter& p_;
  QRectF area_;
  QColor ink_, paper_;
  double scale_ = 1;
  QPointF origin_;
};

void DrawMicrostrip(Canvas& c, bool coplanar, bool groundBelow, bool coupled) {
  c.Fill(20, 70, 220, 120, kDielectric);
  if (groundBelow) c.Fill(20, 120, 220, 128, kMetal);
  if (coupled) {
    c.Fill(70, 62, 110, 70, kMetal);
    c.Fill(130, 62, 170, 70, kMetal);
    c.Horizontal(70, 110, 48, "w");
    c.Horizontal(110, 130, 48, "s");
    c.Extension(110, 62, 110, 44);
    c.Extension(130, 62, 130, 44);
    c.Vertical(178, 62, 70, "t");
  } else {
    c.Fill(100, 62, 140, 70, kMetal);
    if (coplanar) {
      c.Fill(20, 62, 85, 70, kMetal);
      c.Fill(155, 62, 220, 70, kMetal);
      c.Horizontal(140, 155, 48, "s");
      c.Extension(155, 62, 155, 44);
    }
    c.Horizontal(100, 140, 48, "w");
    c.Extension(100, 62, 100, 44);
    c.Extension(140, 62, 140, 44);
    c.Vertical(coplanar ? 150 : 148, 62, 70, "t", coplanar);
  }
  c.Vertical(34, 70, 120, "h");
}

void DrawStripline(Canvas& c, bool offset, bool coupled) {
  c.Fill(20, 20, 220, 28, kMetal);
  c.Fill(20, 28, 220, 122, kDielectric);
  c.Fill(20, 122, 220, 130, kMetal);
  const double top = offset ? 53 : 71;  // strip's upper face; the middle is 75
  if (coupled) {
    c.Fill(70, top, 110, top + 8, kMetal);
    c.Fill(130, top, 170, top + 8, kMetal);
    c.Horizontal(70, 110, top - 12, "w");
    c.Horizontal(110, 130, top - 12, "s");
    c.Vertical(178, top, top + 8, "t");
  } else {
    c.Fill(100, top, 140, top + 8, kMetal);
    c.Horizontal(100, 140, top - 12, "w");
    c.Vertical(148, top, top + 8, "t");
  }
  if (offset) {
    c.Dashed(60, 75, 220, 75);
    c.Vertical(190, 75, top + 4, "o");
  }
  c.Vertical(34, 28, 122, "b");
}

void DrawCoax(Canvas& c) {
  c.Disc(120, 85, 50, kDielectric);
  c.Ring(120, 85, 50, 57, kMetal);
  c.Disc(120, 85, 17, kMetal);
  c.Horizontal(70, 170, 18, "D");
  c.Extension(70, 85, 70, 14);
  c.Extension(170, 85, 170, 14);
  c.Horizontal(103, 137, 55, "d");
  c.Extension(103, 85, 103, 51);
  c.Extension(137, 85, 137, 51);
}

void DrawTwin(Canvas& c) {
  c.Fill(70, 77, 170, 93, kDielectric);
  c.Disc(80, 85, 18, kMetal);
  c.Disc(160, 85, 18, kMetal);
  c.Horizontal(62, 98, 45, "d");
  c.Extension(62, 85, 62, 41);
  c.Extension(98, 85, 98, 41);
  c.Horizontal(80, 160, 128, "s", true);
  c.Extension(80, 85, 80, 132);
  c.Extension(160, 85, 160, 132);
}

void DrawTwistedPair(Canvas& c) {
  c.Disc(95, 85, 25, kDielectric);
  c.Disc(145, 85, 25, kDielectric);
  c.Disc(95, 85, 11, kMetal);
  c.Disc(145, 85, 11, kMetal);
  c.Horizontal(120, 170, 40, "D");
  c.Extension(120, 85, 120, 36);
  c.Extension(170, 85, 170, 36);
  c.Horizontal(84, 106, 130, "d", true);
  c.Extension(84, 85, 84, 134);
  c.Extension(106, 85, 106, 134);
}

void DrawWaveguide(Canvas& c) {
  c.Fill(30, 40, 210, 130, kMetal);
  c.Fill(37, 47, 203, 123, QColor(245, 245, 245));
  c.Horizontal(37, 203, 22, "a");
  c.Extension(37, 47, 37, 18);
  c.Extension(203, 47, 203, 18);
  c.Vertical(120, 47, 123, "b");
}

}  // namespace

QString DimensionSymbol(const std::string& modelId, const std::string& key) {
  const auto found = Symbols().find(modelId);
  if (found == Symbols().end()) return QString();
  for (const auto& [k, symbol] : found->second) {
    if (k == key) return QString::fromUtf8(symbol);
  }
  return QString();
}

CrossSection::CrossSection(QWidget* parent) : QLabel(parent) {
  setFrameShape(QFrame::StyledPanel);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CrossSection::SetModel(const std::string& modelId, const QString& modelName) {
  modelId_ = modelId;
  QStringList dimensions;
  const auto found = Symbols().find(modelId);
  if (found != Symbols().end()) {
    for (const auto& entry : found->second) dimensions << QString::fromUtf8(entry.second);
  }
  setAccessibleName(tr("Cross-section of the %1").arg(modelName.toLower()));
  setAccessibleDescription(dimensions.isEmpty() ? tr("No drawing for this line type")
                                                : tr("Dimensions drawn: %1").arg(dimensions.join(QStringLiteral(", "))));
  // The text a screen reader reads for the picture.
  setText(QString());
  setToolTip(accessibleDescription());
  update();
}

QSize CrossSection::minimumSizeHint() const {
  // The letters keep their size: the drawing grows with the font.
  const int em = fontMetrics().height();
  return QSize(em * 12, em * 15 / 2);
}

QSize CrossSection::sizeHint() const { return minimumSizeHint() * 3 / 2; }

void CrossSection::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont italic = font();
  italic.setItalic(true);
  painter.setFont(italic);
  const QRectF area = QRectF(contentsRect()).adjusted(4, 4, -4, -4);
  Canvas c(painter, area, palette().color(QPalette::Text), palette().color(QPalette::Base));
  const std::string& id = modelId_;
  if (id == "coax") {
    DrawCoax(c);
  } else if (id == "twin") {
    DrawTwin(c);
  } else if (id == "microstrip") {
    DrawMicrostrip(c, false, true, false);
  } else if (id == "coupled-microstrip") {
    DrawMicrostrip(c, false, true, true);
  } else if (id == "cpw") {
    DrawMicrostrip(c, true, false, false);
  } else if (id == "gcpw") {
    DrawMicrostrip(c, true, true, false);
  } else if (id == "stripline") {
    DrawStripline(c, false, false);
  } else if (id == "offset-stripline") {
    DrawStripline(c, true, false);
  } else if (id == "coupled-stripline") {
    DrawStripline(c, false, true);
  } else if (id == "twisted-pair") {
    DrawTwistedPair(c);
  } else if (id == "waveguide") {
    DrawWaveguide(c);
  } else {
    painter.setFont(font());
    c.Text(tr("No drawing for this line type"));
  }
}

}  // namespace dresk::designer
