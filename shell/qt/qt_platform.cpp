#include "shell/qt/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "shell/logic/data_paths.h"
#include "shell/logic/file_date.h"
#include "shell/logic/help_placement.h"
#include "shell/logic/process_signals.h"
#include "shell/logic/version_info.h"
#include "shell/qt/box_text.h"
#include "shell/qt/help_viewer.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/scaling.h"
#include "shell/qt/spin_button.h"

namespace dresk {

#ifndef DRESK_HELP_INSTALL_DIR
#define DRESK_HELP_INSTALL_DIR "share/dresk-transmission-line-calculator"
#endif

namespace {
// The widest a word of a box's text may be, in pixels. A box is at most
// half the screen wide (and at most 500 pixels) before it wraps its text, and
// its icon and margins take about 75 of those.
constexpr int kWidestBoxWord = 300;
constexpr int kBoxFrameAllowance = 100;

// A word no box can wrap is shortened in the middle so that the box shows
// where it was cut; the whole text is then under the box's details.
void FitBoxText(QMessageBox& box) {
  const QWidget* parent = box.parentWidget();
  QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QString whole = box.text();
  const int room = std::max(
      kBoxFrameAllowance, std::min(kWidestBoxWord, screen->availableGeometry().width() / 2 - kBoxFrameAllowance));
  const QString shown = ElideLongWords(whole, box.font(), room);
  if (shown == whole) return;
  box.setText(shown);
  box.setDetailedText(whole);
}

int RunBox(QMessageBox& box) {
  FitBoxText(box);
  CountModalBox();
  box.setWindowModality(Qt::ApplicationModal);
  // Without a window manager nobody gives the keyboard back when the box
  // closes (it falls to the root window and the next keys are lost): the
  // window that had it takes it back.
  const QPointer<QWidget> before = QApplication::activeWindow();
  const int answer = box.exec();
  if (before && before->isVisible() && QApplication::activeWindow() != before) before->activateWindow();
  return answer;
}

// Where the help file may also lie when the working directory has none: next
// to the program in the build tree, or in the installed data directory.
QString HelpFileFallback(const QString& requested) {
  const QString name = QFileInfo(requested).fileName();
  const QString programDir = QCoreApplication::applicationDirPath();
  for (const QString& candidate :
       {programDir + "/" + name, programDir + "/../" DRESK_HELP_INSTALL_DIR "/" + name}) {
    if (QFileInfo(candidate).isFile()) return QFileInfo(candidate).absoluteFilePath();
  }
  return requested;
}
}  // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::SetWindow(MainWindow* window) { window_ = window; }

QWidget* QtPlatform::BoxParent() const { return window_.data(); }

void QtPlatform::ShowError(const std::string& message) {
  if (EndingBySignal()) return ReportWithoutWindow(kExecutableName, message);
  QMessageBox box(QMessageBox::Critical, ToQString(kApplicationTitle), ToQString(message), QMessageBox::Ok,
                  BoxParent());
  RunBox(box);
}

void QtPlatform::ShowInformation(const std::string& title, const std::string& text) {
  if (EndingBySignal()) return ReportWithoutWindow(kExecutableName, title + ": " + text);
  QMessageBox box(QMessageBox::Information, ToQString(title), ToQString(text), QMessageBox::Ok, BoxParent());
  RunBox(box);
}

bool QtPlatform::Confirm(const std::string& title, const std::string& text) {
  // Ending is decided already.
  if (EndingBySignal()) return false;
  QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                  BoxParent());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return RunBox(box) == QMessageBox::Yes;
}

void QtPlatform::ShowHelpContents(const std::string& helpFile) { ShowHelp(helpFile, std::string()); }

void QtPlatform::ShowHelpPage(const std::string& helpFile, const std::string& page) { ShowHelp(helpFile, page); }

void QtPlatform::ShowHelp(const std::string& helpFile, const std::string& page) {
  QString path = ToQString(helpFile);
  if (!QFileInfo(path).isFile()) path = HelpFileFallback(path);
  const bool first = help_ == nullptr;
  if (first) {
    QString why;
    help_ = LoadHelpViewer(&why);
    if (help_ == nullptr) {
      // Only a broken installation comes here.
      QMessageBox box(QMessageBox::Warning, ToQString(kApplicationTitle),
                      QObject::tr("The help viewer cannot be loaded: %1").arg(why), QMessageBox::Ok, BoxParent());
      RunBox(box);
      return;
    }
    help_->setWindowTitle(ToQString(kApplicationTitle) + QObject::tr(" Help"));
  }
  if (page.empty()) {
    help_->ShowContents(path);
  } else {
    help_->ShowPage(path, ToQString(page));
  }
  if (window_) PlaceHelpBesideWindow();
  help_->show();
  help_->raise();
  help_->activateWindow();
  if (window_) QTimer::singleShot(300, help_.get(), [this] { CheckHelpFrame(); });
}

void QtPlatform::PlaceHelpBesideWindow() {
  const QRect main = window_->OuterBounds();
  // Until the help window has been framed, its frame is taken to be the
  // calculator's.
  QSize frame = help_->frameGeometry().size() - help_->size();
  if (!help_->testAttribute(Qt::WA_WState_Created) || help_->frameGeometry() == help_->geometry()) {
    frame = window_->frameGeometry().size() - window_->geometry().size();
  }
  QScreen* screen = QGuiApplication::screenAt(main.center());
  if (screen == nullptr) screen = window_->screen();
  if (screen == nullptr) return;
  const QRect a = screen->availableGeometry();
  // The width the help wants: its own, unless it is the one a placement
  // narrowed it to (a width the user gave it since is taken).
  if (helpWidth_ <= 0 || help_->width() != placedWidth_) helpWidth_ = help_->width();
  const QSize size = QSize(helpWidth_, help_->height()) + frame;
  const Rect r = HelpPlacement({main.x(), main.y(), main.width(), main.height()}, size.width(), size.height(),
                               {a.x(), a.y(), a.width(), a.height()});
  placedWidth_ = std::max(1, r.width - frame.width());
  help_->resize(placedWidth_, help_->height());
  help_->move(r.left, r.top);
  helpFrame_ = frame;
}

void QtPlatform::CheckHelpFrame() {
  // The window manager frames the help window only once it is shown: where
  // its frame is not the one the placement counted, it is placed again.
  if (!help_ || !window_ || !help_->isVisible()) return;
  const QSize frame = help_->frameGeometry().size() - help_->size();
  if (frame != helpFrame_ && help_->frameGeometry() != help_->geometry()) PlaceHelpBesideWindow();
}

void QtPlatform::Terminate() { QCoreApplication::quit(); }

// The bytes of the path, not Qt's text of it: a folder named in bytes that
// are no UTF-8 would come back with replacement characters, another path.
std::string QtPlatform::CurrentDir() { return WorkingDirectory(); }

std::int32_t QtPlatform::FileAge(const std::string& path) {
  // The program's own file is the one running, wherever it was started
  // from; -1 when it cannot be read.
  if (path == kExecutableName) return PackedFileAge(ProgramFile());
  if (!path.empty() && path[0] == '/') return PackedFileAge(path);
  return PackedFileAge(WorkingDirectory() + "/" + path);
}

std::string QtPlatform::ShortDate(std::int32_t fileAge) {
  const CalendarDate date = UnpackFileDate(fileAge);
  const QDate d(date.year, date.month, date.day);
  if (!d.isValid()) return PackedDateText(fileAge);
  return QLocale::system().toString(d, QLocale::ShortFormat).toStdString();
}

TFileVersionInfo QtPlatform::LoadVersionInfo(const std::string& fileName) { return VersionInfoOf(fileName); }

Rect QtPlatform::WindowBounds() {
  if (window_) {
    const QRect r = window_->OuterBounds();
    lastBounds_ = {r.x(), r.y(), r.width(), r.height()};
  }
  return lastBounds_;
}

void QtPlatform::SetWindowBounds(const Rect& b) {
  lastBounds_ = b;
  if (window_) window_->SetOuterBounds(QRect(b.left, b.top, b.width, b.height));
}

Rect QtPlatform::AvailableArea(const Rect& near) {
  // The screen that holds the window's top left corner, else the main one.
  QScreen* screen = QGuiApplication::screenAt(QPoint(near.left, near.top));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Rect{};
  const QRect a = screen->availableGeometry();
  return {a.x(), a.y(), a.width(), a.height()};
}

}  // namespace dresk
