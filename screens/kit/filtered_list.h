#pragma once
// A list that filters its records: the list area with its empty-state hint, and the line under
// the rows that says how many records the filters hide: an object "Hide_info" in the list's
// content holding the label "Hide_num", standing after the rows.
#include <QLabel>

#include "engine/behaviour.h"
#include "screens/kit/list_area.h"
#include "shell/text_keys.h"

namespace kit {

// Makes the line and gives it to the list as its footer, hidden until the first count; the
// driver reaches it and its label as owner's fields "Hide_info" and "Hide_num".
QWidget* HiddenCountLine(engine::Behaviour* owner, ListArea* list);

// When the list's content holds "Hide_info": shows it with the text of key "139" around the
// number hidden. Call it before the list's Refresh, which then places the line after the rows.
void ShowHiddenCount(ListArea* list, int hidden);

// The list area "BaseList" under parent with its empty-state hint "Text_Empty" (the text of
// hintKey) and its hidden-count line, each bound to owner. The screen puts its template row
// into the list's content.
ListArea* FilteredList(engine::Behaviour* owner, QWidget* parent, TextKey hintKey);

}  // namespace kit
