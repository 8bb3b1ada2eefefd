#pragma once
// A localized title on one line: where the bar is too narrow for it (the smallest window, a
// long Chinese or English title beside the bar's actions) it ends with an ellipsis instead of
// breaking onto a second line. text() stays the whole title.
#include "shell/my_text.h"

namespace kit {

class OneLineTitle : public MyText {
    Q_OBJECT
public:
    OneLineTitle(QWidget* parent, const QString& name, const QString& stringId);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kit
