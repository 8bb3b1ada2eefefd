#pragma once
// The frame of the tank screens' editors: a sheet over the screen with a header bar (close
// and title), the fields on a page that scrolls, and the buttons in a bar under the page, so
// that Save stays in reach however long the form is and at the smallest window.
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "screens/kit/form.h"
#include "screens/kit/header_bar.h"

namespace aquariums {

struct EditorSheet {
    QPushButton* close = nullptr;    // the header's close button
    QWidget* form = nullptr;         // the parent of the fields
    QVBoxLayout* fields = nullptr;   // the fields, top to bottom
    QWidget* footer = nullptr;       // the parent of the buttons
    QHBoxLayout* buttons = nullptr;  // the buttons, left to right

    // The form that places the fields, top to bottom.
    kit::Form Fields() const { return kit::Form(form, fields); }
};

// Lays panel out as an editor under header (made by kit::Header on panel).
EditorSheet MakeEditorSheet(QWidget* panel, const kit::HeaderBar& header);

// The buttons of an editor's bar: Delete on the left, in a box of its own that the editor
// shows only for a stored record, and Save on the right.
struct EditorButtons {
    QWidget* deleteBox = nullptr;
    QPushButton* del = nullptr;
    QPushButton* save = nullptr;
};
EditorButtons AddDeleteAndSave(const EditorSheet& sheet);

}  // namespace aquariums
