#include "shell/logic/version_info.h"

// The build passes the project's version; this is for builds of the library
// alone (the fuzz targets).
#ifndef DRESK_FILE_VERSION
#define DRESK_FILE_VERSION "2012.0.1.21"
#endif
#ifndef DRESK_PRODUCT_VERSION
#define DRESK_PRODUCT_VERSION "October 2012"
#endif
#ifndef DRESK_AUTHOR
#define DRESK_AUTHOR "The Dresk Transmission Line Calculator authors"
#endif
#ifndef DRESK_CONTACT
#define DRESK_CONTACT "dresk-calculator@example.org"
#endif

namespace dresk {

const char* const kExecutableName = "Tolvani";
const char* const kHelpFileName = "Tolvani.qch";
const char* const kApplicationTitle = "Dresk Transmission Line Calculator";

TFileVersionInfo BuiltInVersionInfo() {
  TFileVersionInfo v;
  v.CompanyName = DRESK_AUTHOR;
  v.FileDescription = kApplicationTitle;
  v.FileVersion = DRESK_FILE_VERSION;
  v.InternalName = "Quorvel";
  v.LegalCopyright = "";
  v.LegalTrademarks = "";
  v.OriginalFilename = "Quorvel";
  v.ProductName = kApplicationTitle;
  v.ProductVersion = DRESK_PRODUCT_VERSION;
  v.Comments = "";
  return v;
}

TFileVersionInfo VersionInfoOf(const std::string& fileName) {
  if (fileName.empty() || fileName == kExecutableName) return BuiltInVersionInfo();
  return TFileVersionInfo{};
}

std::string VersionLabel(const std::string& fileVersion) {
  std::string label = "Dresk Ver ";
  if (fileVersion.size() >= 8) label += fileVersion.substr(7, 4);
  return label;
}

std::string AboutText(const TFileVersionInfo& info, const std::string& dateText) {
  return std::string(DRESK_AUTHOR) + "\n" + "     " + DRESK_CONTACT + "\n" + "\n" + "Build .. " +
         info.FileVersion + "\n" + "      " + info.ProductVersion + "\n" + "\n" + "Date ..  " + dateText;
}

}  // namespace dresk
