// The help viewer: the table of contents of a compressed help file beside
// its pages, in a window of its own next to the calculator.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

class QHelpEngine;
class QTextBrowser;
class QTreeView;

namespace dresk {

class HelpWindow : public QWidget {
 public:
  HelpWindow();
  ~HelpWindow() override;

  // Shows the contents of `helpFile` (a .qch). A file that is missing or
  // cannot be read gives a message in the window instead.
  void ShowContents(const QString& helpFile);

  // The message shown instead of the contents; empty while contents show.
  QString Message() const { return message_; }
  // Top-level entries of the table of contents.
  int TopicCount() const;
  QTextBrowser* Browser() const { return browser_; }

 private:
  void ShowMessage(const QString& message);
  void OpenPage(const class QModelIndex& index);

  QTemporaryDir collectionDir_;
  int collections_ = 0;
  std::unique_ptr<QHelpEngine> engine_;
  QString loaded_;
  QString message_;
  QTreeView* tree_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace dresk
