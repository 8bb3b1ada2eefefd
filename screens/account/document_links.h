#pragma once
// The two documents the consent is given to, as two links one under the other (so that both
// fit the narrowest window in either language). The screen names and wires the buttons.
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace account {

struct DocumentLinks {
    QPushButton* privacy = nullptr;
    QPushButton* service = nullptr;
    QVBoxLayout* column = nullptr;
};

DocumentLinks MakeDocumentLinks(QWidget* parent);

}  // namespace account
