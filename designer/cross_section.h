// The end-on drawing of the chosen line with its dimensions labelled, one
// small drawing per line type and a plain one for any other. The letters
// it writes are those the inputs show beside their labels.
#pragma once

#include <QLabel>
#include <QString>
#include <string>

namespace dresk::designer {

// The letter the drawing of `modelId` writes for input `key` ("w"), or empty
// when the drawing does not show that input.
QString DimensionSymbol(const std::string& modelId, const std::string& key);

class CrossSection : public QLabel {
 public:
  explicit CrossSection(QWidget* parent = nullptr);

  void SetModel(const std::string& modelId, const QString& modelName);
  const std::string& ModelId() const { return modelId_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string modelId_;
};

}  // namespace dresk::designer
