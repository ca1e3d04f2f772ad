// The help viewer is a library of its own, loaded the first time Help is
// asked for: the help engine and the database driver under it add a tenth
// to the program's memory and slow its start, and most runs never open Help.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace dresk {

class HelpViewer : public QWidget {
 public:
  HelpViewer() : QWidget(nullptr) {}

  // Shows the contents of `helpFile` (a .qch). A file that is missing or
  // cannot be read gives a message in the window instead.
  virtual void ShowContents(const QString& helpFile) = 0;
  // Shows page `page` (a file name in the help's html folder) of the file,
  // its contents beside it.
  virtual void ShowPage(const QString& helpFile, const QString& page) {
    (void)page;
    ShowContents(helpFile);
  }
};

// The library's file name and its one entry point, which returns a new
// viewer.
inline constexpr char kHelpViewerLibrary[] = "libdresk_help_viewer.so";
inline constexpr char kHelpViewerFactory[] = "dresk_create_help_viewer";

// Loads the library (once) and makes a viewer; null, with the reason in
// `error`, when the library cannot be loaded.
std::unique_ptr<HelpViewer> LoadHelpViewer(QString* error);

}  // namespace dresk
