// The keyboard focus mark of the small squares: a ring drawn around the
// square, outside it, so that the square's own colour keeps its meaning.
#pragma once

#include <QWidget>

namespace dresk {

class FocusRing : public QWidget {
 public:
  // Puts the window's ring around `target` (made on first use).
  static void Show(QWidget* target);
  static void Hide(QWidget* target);
  // The ring of `target`'s window, if one was made.
  static FocusRing* Of(const QWidget* target);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit FocusRing(QWidget* parent);
  QWidget* target_ = nullptr;
};

}  // namespace dresk
