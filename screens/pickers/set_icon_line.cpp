/*
 * Lays out a row of equally stretched tiles; opening the line opens the named tiles and closes the
 * others, so names must be set before OpenUI.
 */
#include "screens/pickers/set_icon_line.h"

#include <QHBoxLayout>

#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

SetIconLine::SetIconLine(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("SetIconLine"));
    QHBoxLayout* row = kit::Row(this, 0, kit::metrics::kInlineGap);
    for (SetIconChild*& tile : Tiles) {
        tile = new SetIconChild(this);
        row->addWidget(tile, 1);
    }
}

void SetIconLine::OpenUI() {
    UI_Base::OpenUI();
    for (SetIconChild* tile : Tiles) {
        if (tile->strIconName.isEmpty()) {
            tile->CloseUI();
        } else {
            tile->OpenUI();
        }
    }
}
