#pragma once
// A localized title on one line: where the bar is too narrow for it (the smallest window, a
// long Chinese or English title beside the bar's actions) it ends with an ellipsis instead of
// breaking onto a second line. text() stays the whole title.
#include <optional>

#include "shell/my_text.h"

namespace kit {

class OneLineTitle : public MyText {
    Q_OBJECT
public:
    // The title shows the text of key, or none (the screen sets it) without one.
    OneLineTitle(QWidget* parent, const QString& name, std::optional<TextKey> key);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kit
