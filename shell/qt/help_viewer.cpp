#include "shell/qt/help_viewer.h"

#include <dlfcn.h>

namespace dresk {

std::unique_ptr<HelpViewer> LoadHelpViewer(QString* error) {
  // Found through the program's run path: beside it in the build tree, in
  // its private library directory once installed. A library once loaded is
  // never unloaded, so the viewer's code outlives every viewer.
  void* library = dlopen(kHelpViewerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    *error = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  using Factory = HelpViewer* (*)();
  const auto factory = reinterpret_cast<Factory>(dlsym(library, kHelpViewerFactory));
  if (factory == nullptr) {
    *error = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }
  return std::unique_ptr<HelpViewer>(factory());
}

}  // namespace dresk
