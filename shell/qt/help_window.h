// The help viewer: the table of contents of a compressed help file beside
// its pages, in a window of its own next to the calculator. Built into the
// viewer's own library (see help_viewer.h).
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "shell/qt/help_viewer.h"

class QAction;
class QHelpEngine;
class QTextBrowser;
class QTreeView;
class QUrl;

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
  QTreeView* Contents() const { return tree_; }
  QHelpEngine* Engine() const { return engine_.get(); }
  QAction* BackAction() const { return back_; }
  QAction* ForwardAction() const { return forward_; }

  // Follows a link of the page shown: a page of the help file (and its
  // anchor) opens here, anything else in the desktop's browser.
  void FollowLink(const QUrl& link);
  // How a link outside the help file is opened; the desktop's browser
  // unless a test looks on.
  std::function<void(const QUrl&)> openOutside;

 private:
  void ShowMessage(const QString& message);
  void OpenPage(const class QModelIndex& index);
  void OpenNamedPage(const QString& page);
  // The contents entry of the page shown becomes the current one.
  void FollowInContents(const QUrl& page);

  QTemporaryDir collectionDir_;
  int collections_ = 0;
  std::unique_ptr<QHelpEngine> engine_;
  QString loaded_;
  QString message_;
  QString pendingPage_;  // to open once the contents are read
  QTreeView* tree_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
};

}  // namespace dresk
