#pragma once
// Controls the screens are built from, on top of Qt Widgets:
//   label QLabel, text input QLineEdit, toggle QCheckBox, drop-down QComboBox,
//   button QPushButton, image QLabel with a pixmap, scroll list QScrollArea,
//   progress fill engine::ProgressFill.
#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

namespace engine {

// A horizontal fill whose value is clamped to 0..1.
class ProgressFill : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    explicit ProgressFill(QWidget* parent = nullptr);
    double value() const { return value_; }
    void setValue(double v);  // NaN counts as 0

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_ = 0;
};

// Sets a toggle or a drop-down without running its listeners.
void SetWithoutNotify(QAbstractButton* toggle, bool on);
void SetWithoutNotify(QComboBox* dropDown, int index);

}  // namespace engine
