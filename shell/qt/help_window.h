// The help viewer: the table of contents of a compressed help file beside
// its pages, in a window of its own next to the calculator. Built into the
// viewer's own library (see help_viewer.h).
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "shell/qt/help_viewer.h"

class QHelpEngine;
class QTextBrowser;
class QTreeView;

namespace dresk {

class HelpWindow : public HelpViewer {
 public:
  HelpWindow();
  ~HelpWindow() override;

  void ShowContents(const QString& helpFile) override;
  void ShowPage(const QString& helpFile, const QString& page) override;

  // The message shown instead of the contents; empty while contents show.
  QString Message() const { return message_; }
  // Top-level entries of the table of contents.
  int TopicCount() const;
  QTextBrowser* Browser() const { return browser_; }

 private:
  void ShowMessage(const QString& message);
  void OpenPage(const class QModelIndex& index);
  void OpenNamedPage(const QString& page);

  QTemporaryDir collectionDir_;
  int collections_ = 0;
  std::unique_ptr<QHelpEngine> engine_;
  QString loaded_;
  QString message_;
  QString pendingPage_;  // to open once the contents are read
  QTreeView* tree_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace dresk
