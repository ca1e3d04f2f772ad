// A line edit whose text is never cut without a mark: its padding goes and
// its font shrinks so that the whole text fits (text_fit.h); a text too long
// even at the legible floor shows elided while the field is not being
// edited.
#pragma once

#include <QLineEdit>

#include "shell/qt/text_fit.h"

namespace dresk {

class FittedLineEdit : public QLineEdit {
 public:
  explicit FittedLineEdit(QWidget* parent = nullptr);

  // Free room on either side of the text while the text leaves room for it.
  void SetPadding(int pixels);
  // Where the line edit lays out its text.
  QRect TextArea() const;
  // The font given to the field; font() is the one its text is shown in.
  // What the field shows: the text and its font, elided or whole.
  const FittedText& Shown() const { return shown_; }
  // Where the caret would stand before character `position` (for tests of
  // what shows).
  QRect CaretRect(int position);

 protected:
  // The field's text shows elided (`whole` is the text) or whole (empty).
  virtual void WholeTextElided(const QString& whole) { (void)whole; }

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Refit();
  // The inside of the line edit with the given padding.
  QRect AreaWith(int padding) const;
  FittedText FitWith(int padding) const;

  QFont given_;
  int padding_ = 0;
  FittedText shown_;
  bool fitting_ = false;
  bool elided_ = false;
};

}  // namespace dresk
