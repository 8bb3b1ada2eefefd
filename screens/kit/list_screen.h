#pragma once
// A list screen: the header bar with its title and close button, and under it the part that
// fills the rest of the screen, most often a list area with the hint that stands in for its
// rows while there are none. The screen names and wires what it is given.
//
//   kit::ListScreen screen(this, txt::Consumables_519);
//   REEF_CLICK(REEF_NAMED(Btn_Close, screen.header.close), Btn_CloseCallBacl);
//   REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")), Add);
//   auto* area = REEF_NAMED(Consume_list, screen.List(this, txt::NoConsumablesYetClick_532));
//   REEF_FIELD(Obj_Pre, list_.Template(new ConsumableChild(area->Content())));
#include <QVBoxLayout>
#include <QWidget>

#include "engine/behaviour.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "shell/text_keys.h"

namespace kit {

class ListScreen {
public:
    // The column of screen (made a screen or a sheet by the caller) with the header on top.
    ListScreen(QWidget* screen, TextKey title);

    HeaderBar header;

    // A list area that fills the rest of the screen, with the empty-state hint "Text_Empty"
    // (the text of hint) bound to owner; the caller names the area.
    ListArea* List(engine::Behaviour* owner, TextKey hint);
    // Places body (a list with a bar above it) in the rest of the screen and gives it back.
    template <class W>
    W* Body(W* body) {
        column_->addWidget(body, 1);
        return body;
    }
    // Places widget under the rest of the screen, as tall as it needs (an undo line).
    template <class W>
    W* Below(W* widget) {
        column_->addWidget(widget);
        return widget;
    }

private:
    QWidget* screen_;
    QVBoxLayout* column_;
};

// The hint "Text_Empty" (the text of key) centred in list's content, standing in for its rows
// while there are none; bound to owner.
MyText* EmptyHint(engine::Behaviour* owner, ListArea* list, TextKey key);

}  // namespace kit
