// The record of every calculator value, selector and flag.
#pragma once

#include <cstdint>
#include <string>

#include "core/codes.h"
#include "core/extended.h"

namespace dresk {

// The ten version strings of an executable.
struct TFileVersionInfo {
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string InternalName;
  std::string LegalCopyright;
  std::string LegalTrademarks;
  std::string OriginalFilename;
  std::string ProductName;
  std::string ProductVersion;
  std::string Comments;
};

// Fields in their declared order. Everything starts zero, false or empty;
// ResetDefaults loads the start-up values.
struct CalcState {
  Ext InnerDiameter = 0;
  Ext OuterDiameter = 0;
  Ext Impedance = 0;
  Ext VelocityFactor = 0;
  Ext FrequencyMHz = 0;
  Ext Wavelength = 0;
  Ext ZinPort = 0;
  Ext ZoutCombiner = 0;
  Ext ZRequired = 0;
  Ext FractionDecimal = 0;
  Ext FeedGain = 0;
  Ext FocalLength = 0;
  Ext DishGainDbi = 0;
  Ext DishGainDbd = 0;
  Ext DishFd = 0;
  Ext DishEfficiency = 0;
  Ext DishDiameter = 0;
  Ext ForwardPower = 0;
  Ext ReflectedPower = 0;
  Ext CouplerDirectivity = 0;
  Ext Er = 0;
  Ext InnerSpacing = 0;
  Ext StripThickness = 0;
  Ext StripWidth = 0;
  Ext StripTermA = 0;
  Ext StripTermB = 0;
  Ext StripTermC = 0;
  Ext SavedImpedance = 0;
  std::int32_t BandIndex = 0;
  std::int32_t LengthUnit = 0;  // a LengthUnit code
  std::int32_t FractionNumerator = 0;
  std::int32_t PortCount = 0;
  dresk::LineType LineType{};  // zero until ResetDefaults, like every field
  std::int32_t ExeFileAge = 0;
  bool RequireInner = false;
  bool RequireOuter = false;
  bool RequireImpedance = false;
  bool MetricDish = false;
  bool RequireThickness = false;
  std::string CurrentDir;
  TFileVersionInfo VersionInfo;
};

// Band table: BandIndex 1 ... 19 to the working frequency in MHz.
constexpr int kBandCount = 19;
Ext BandFrequency(int bandIndex);  // bandIndex must be 1 ... 19

}  // namespace dresk
