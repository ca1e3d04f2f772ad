#include "shell/qt/ending_signals.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "shell/logic/process_signals.h"

namespace dresk {

void CloseOnEndingSignals(QWidget* window) {
  IgnoreFileSizeSignal();
  const int readEnd = RouteEndingSignals();
  if (readEnd < 0) return;
  auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, window);
  QPointer<QWidget> target(window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [readEnd, target] {
    bool ending = false;
    while (TakeEndingSignal(readEnd) != 0) ending = true;
    if (!ending) return;
    // Whatever the closing has to say goes to standard error and the log.
    SetEndingBySignal(true);
    // A box's own loop ends once this returns; the window closes in the
    // loop beneath it, as though its close box had been clicked.
    while (QWidget* box = QApplication::activeModalWidget()) {
      if (!box->close()) break;
    }
    // Closing the window ends the program as the close box does.
    QTimer::singleShot(0, qApp, [target] {
      if (target && target->isVisible()) {
        target->close();
      } else {
        QCoreApplication::quit();
      }
    });
  });
}

}  // namespace dresk
