/*
 * Lays out an editor as header, scrolling page and button bar, one below the other.
 * MakeEditorSheet returns the places where the caller puts its fields and buttons, and
 * AddDeleteAndSave fills the bar from that same sheet.
 */
#include "screens/aquariums/editor_sheet.h"

#include <QScrollArea>

#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace aquariums {

using namespace kit::metrics;

EditorSheet MakeEditorSheet(QWidget* panel, const kit::HeaderBar& header) {
    kit::MakeSheet(panel);
    EditorSheet sheet;
    QVBoxLayout* outer = kit::Column(panel, 0, 0);
    outer->addWidget(header.bar);
    sheet.close = header.close;
    QScrollArea* scroll = nullptr;
    sheet.form = kit::Page(panel, &scroll);
    sheet.fields = kit::Column(sheet.form, kScreenMargin, kFieldGap);
    // Only the page has a stretch factor, so it takes the spare height while header and footer
    // keep theirs.
    outer->addWidget(scroll, 1);
    sheet.footer = new QWidget(panel);
    sheet.footer->setObjectName("Footer");
    sheet.footer->setProperty("role", "footer");
    sheet.footer->setAttribute(Qt::WA_StyledBackground);
    sheet.buttons = kit::Row(sheet.footer, kInlineGap, kInlineGap);
    sheet.buttons->setContentsMargins(kScreenMargin, kInlineGap, kScreenMargin, kInlineGap);
    outer->addWidget(sheet.footer);
    return sheet;
}

EditorButtons AddDeleteAndSave(const EditorSheet& sheet) {
    EditorButtons buttons;
    buttons.deleteBox = new QWidget(sheet.footer);
    buttons.del = kit::TextButton(buttons.deleteBox, txt::Delete_547, "danger", "delete");
    // The box holds nothing but the button, so hiding the box removes Delete from the bar.
    kit::Row(buttons.deleteBox, 0, 0)->addWidget(buttons.del);
    buttons.save = kit::TextButton(sheet.footer, txt::Save_546, "primary");
    sheet.buttons->addWidget(buttons.deleteBox);
    // The stretch pushes Save to the right edge, also when the Delete box is hidden.
    sheet.buttons->addStretch();
    sheet.buttons->addWidget(buttons.save);
    return buttons;
}

}  // namespace aquariums
