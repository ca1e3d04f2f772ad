#include "designer/quantity_text.h"

#include <cmath>

namespace dresk::designer {

std::optional<double> ParseNumber(const QString& text, const QLocale& locale) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // The minus sign the window shows (U+2212), pasted back.
  t.replace(QChar(0x2212), locale.negativeSign());
  QLocale strict = locale;
  strict.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  double value = strict.toDouble(t, &ok);
  if (!ok && locale.groupSeparator() != QStringLiteral(".")) value = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ParseSi(const QString& text, const QLocale& locale, rf::Unit kind, const rf::UnitChoice* unit) {
  const std::optional<double> number = ParseNumber(text, locale);
  if (!number) return std::nullopt;
  // The shortest text that reads back to the number: the digits typed.
  const QString digits = QLocale::c().toString(*number, 'g', QLocale::FloatingPointShortest);
  if (unit == nullptr) return rf::ParseQuantity(digits.toStdString(), kind).si;
  return rf::ParseQuantity(digits.toStdString() + ' ' + unit->suffix, kind).si;
}

QString FormatNumber(double value, const QLocale& locale, int significant) {
  if (value == 0 || !std::isfinite(value)) return locale.toString(0);
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  // Fixed notation while it stays short; an exponent beyond that.
  const double magnitude = std::floor(std::log10(std::fabs(value)));
  if (magnitude >= -4 && magnitude < 6) {
    const int decimals = std::max(0, significant - 1 - static_cast<int>(magnitude));
    QString s = plain.toString(value, 'f', decimals);
    const QString point = plain.decimalPoint();
    if (decimals > 0 && s.contains(point)) {
      while (s.endsWith(QLatin1Char('0'))) s.chop(1);
      if (s.endsWith(point)) s.chop(point.size());
    }
    return s;
  }
  // "5.8e+07", not "58000000" nor "5.8000000e+07".
  QString s = plain.toString(value, 'e', significant - 1);
  const QString point = plain.decimalPoint();
  const int e = s.indexOf(plain.exponential(), 0, Qt::CaseInsensitive);
  if (e > 0 && s.left(e).contains(point)) {
    int end = e;
    while (end > 0 && s[end - 1] == QLatin1Char('0')) --end;
    if (s.mid(0, end).endsWith(point)) end -= point.size();
    s = s.left(end) + s.mid(e);
  }
  return s;
}

QString ShownNumber(double value, const QLocale& locale, int significant) {
  QString number = FormatNumber(value, locale, significant);
  if (number.startsWith(locale.negativeSign()) && locale.negativeSign() == QStringLiteral("-")) {
    number.replace(0, 1, QChar(0x2212));
  }
  return number;
}

QString SettingsNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString ShownSuffix(const char* suffix) {
  const QString s = QString::fromUtf8(suffix);
  return s == QStringLiteral("um") ? QStringLiteral("µm") : s;
}

QString FixedUnitText(rf::Unit unit) {
  switch (unit) {
    case rf::Unit::Conductivity:
      return QStringLiteral("S/m");
    case rf::Unit::PerMetre:
      return QStringLiteral("1/m");
    case rf::Unit::Ohm:
      return QStringLiteral("Ω");
    case rf::Unit::Degree:
      return QStringLiteral("°");
    case rf::Unit::SecondPerMetre:
      return QStringLiteral("s/m");
    case rf::Unit::DecibelPerMetre:
      return QStringLiteral("dB/m");
    case rf::Unit::Decibel:
      return QStringLiteral("dB");
    case rf::Unit::Length:
      return QStringLiteral("m");
    case rf::Unit::Frequency:
      return QStringLiteral("Hz");
    case rf::Unit::Ratio:
      break;
  }
  return QString();
}

namespace {
struct Scale {
  double factor;  // shown = si / factor
  const char* unit;
};

// The first scale the value reaches, largest first; the last one otherwise.
template <std::size_t N>
Scale Pick(const Scale (&scales)[N], double si) {
  for (const Scale& s : scales) {
    if (std::fabs(si) >= s.factor) return s;
  }
  return scales[N - 1];
}
}  // namespace

ShownQuantity ShowQuantity(rf::Unit unit, double si, const QLocale& locale, int significant) {
  static const Scale kLengths[] = {{1, "m"}, {1e-3, "mm"}, {1e-6, "µm"}};
  static const Scale kFrequencies[] = {{1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}};
  static const Scale kDelays[] = {{1e-6, "µs/m"}, {1e-9, "ns/m"}, {1e-12, "ps/m"}};
  Scale scale{1, nullptr};
  if (si != 0) {
    if (unit == rf::Unit::Length) scale = Pick(kLengths, si);
    if (unit == rf::Unit::Frequency) scale = Pick(kFrequencies, si);
    if (unit == rf::Unit::SecondPerMetre) scale = Pick(kDelays, si);
  }
  const QString unitText = scale.unit != nullptr ? QString::fromUtf8(scale.unit) : FixedUnitText(unit);
  return {ShownNumber(si / scale.factor, locale, significant), unitText};
}

}  // namespace dresk::designer
