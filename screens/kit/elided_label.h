#pragma once
// A label for a text the user typed (a name, a note) in a list row: it wraps within the width
// the row gives it, never asks for more, and stops after its last line with an ellipsis, so
// that a long name cannot push the row's figures off the screen. text() stays the whole text;
// the editors and detail panels show all of it.
#include <QLabel>

namespace kit {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(QWidget* parent, int maxLines);

    int MaxLines() const { return maxLines_; }
    // True when the text does not fit in the lines and is cut.
    bool IsElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines {
        QStringList texts;
        bool elided = false;
    };
    Lines Layout(int width) const;

    int maxLines_;
};

}  // namespace kit
