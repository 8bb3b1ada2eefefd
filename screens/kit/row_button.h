#pragma once
// A list row that is pressed as a whole: its content is laid out inside the button, and a
// click anywhere on that content is the button's. It is as tall as its content asks at the
// width the list gives it, so wrapped names and notes size the row.
#include <QPushButton>

namespace kit {

class RowButton : public QPushButton {
    Q_OBJECT
public:
    explicit RowButton(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // Every widget put inside passes its clicks on to the button.
    void childEvent(QChildEvent* event) override;
};

}  // namespace kit
