/*
 * Builds a screen as one column and centres a hint in a list for its empty state.
 */
#include "screens/kit/list_screen.h"

#include "engine/bind.h"
#include "screens/kit/widgets.h"

namespace kit {

ListScreen::ListScreen(QWidget* screen, TextKey title)
    : screen_(screen), column_(Column(screen, 0, 0)) {
    header = Header(screen, title);
    // The bar gets no stretch, so a body added with stretch 1 takes the height left over.
    column_->addWidget(header.bar);
}

ListArea* ListScreen::List(engine::Behaviour* owner, TextKey hint) {
    auto* area = new ListArea(screen_);
    EmptyHint(owner, area, hint);
    return Body(area);
}

MyText* EmptyHint(engine::Behaviour* owner, ListArea* list, TextKey key) {
    MyText* hint = engine::Bind(owner, "Text_Empty", Caption(list->Content(), key, "hint"));
    hint->setAlignment(Qt::AlignCenter);
    list->SetEmptyHint(hint);
    return hint;
}

}  // namespace kit
