#include "designer/material_lists.h"

#include <QLocale>

#include "rf/materials.h"

namespace dresk::designer {

namespace {
QString Number(double x) { return QLocale().toString(x, 'g', 4); }

MaterialList Substrates() {
  MaterialList list{"dielectric", QObject::tr("Dielectric"), {"er", "tand"}, {}};
  for (const rf::Dielectric& d : rf::Dielectrics()) {
    list.choices.push_back({d.name,
                            QString::fromUtf8(d.name),
                            {{"er", d.permittivity}, {"tand", d.lossTangent}},
                            QObject::tr("εr %1, tan δ %2 at %3 Hz. %4. Source: %5")
                                .arg(Number(d.permittivity), Number(d.lossTangent), Number(d.atHz),
                                     QString::fromUtf8(d.note), QString::fromUtf8(d.source))});
  }
  return list;
}

MaterialList Conductors() {
  MaterialList list{"conductor", QObject::tr("Conductor"), {"sigma"}, {}};
  for (const rf::ConductorMaterial& c : rf::Conductors()) {
    list.choices.push_back({c.name,
                            QString::fromUtf8(c.name),
                            {{"sigma", c.conductivity}},
                            QObject::tr("σ %1 S/m. %2. Source: %3")
                                .arg(Number(c.conductivity), QString::fromUtf8(c.note), QString::fromUtf8(c.source))});
  }
  return list;
}

MaterialList Foils() {
  MaterialList list{"foil", QObject::tr("Copper foil"), {"t"}, {}};
  for (const rf::FoilWeight& f : rf::FoilWeights()) {
    list.choices.push_back({f.name,
                            QObject::tr("%1 (%2 µm)").arg(QString::fromUtf8(f.name), Number(f.thickness * 1e6)),
                            {{"t", f.thickness}},
                            QObject::tr("Source: %1").arg(QString::fromUtf8(f.source))});
  }
  return list;
}
}  // namespace

const std::vector<MaterialList>& MaterialLists() {
  static const std::vector<MaterialList> lists = {Substrates(), Conductors(), Foils()};
  return lists;
}

}  // namespace dresk::designer
