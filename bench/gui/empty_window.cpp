// The floor for any Qt 6 widgets program on this desktop: an application
// object and one empty top-level window of the calculator's size, nothing
// else. With the argument "text" the window holds one line edit with a
// number in it: the floor for a window that shows any text, which has to
// read the font configuration and load a font first. bench/startup.sh starts
// both side by side with the calculator.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "text") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Empty window"));
  window.resize(552, 436);
  if (text) (new QLineEdit(QStringLiteral("50.00"), &window))->setGeometry(160, 80, 50, 22);
  window.show();
  return QApplication::exec();
}
