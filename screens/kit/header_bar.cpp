/*
 * Builds a screen's top bar as one row whose title takes the spare width, and hands back plain
 * pointers to its parts. The bar is a child of the screen but is put into no layout here, so
 * placing it falls to the caller. Buttons added later through HeaderBar pass through TightenAction
 * on their way into the row.
 */
#include "screens/kit/header_bar.h"

#include "screens/kit/metrics.h"
#include "screens/kit/one_line_title.h"
#include "screens/kit/widgets.h"

namespace kit {

void TightenAction(QWidget* action) {
    using namespace metrics;
    // Only the side margins change; a widget without a layout is left as it is.
    if (QLayout* inside = action->layout()) {
        const QMargins m = inside->contentsMargins();
        inside->setContentsMargins(kInlineGap, m.top(), kInlineGap, m.bottom());
    }
}

HeaderBar Header(QWidget* screen, std::optional<TextKey> titleKey) {
    using namespace metrics;
    HeaderBar header;
    header.bar = new QWidget(screen);
    header.bar->setObjectName("Header");
    header.bar->setProperty("role", "header");
    header.bar->setAttribute(Qt::WA_StyledBackground);
    QHBoxLayout* row = Row(header.bar, kHeaderPadding, kInlineGap);
    row->setContentsMargins(kHeaderPadding, kHeaderPadding, kScreenMargin, kHeaderPadding);
    header.close = IconButton(header.bar, "close", "flat");
    row->addWidget(header.close);
    header.title = new OneLineTitle(header.bar, QStringLiteral("Text_Title"), titleKey);
    header.title->setProperty("role", "title");
    row->addWidget(header.title, 1);
    // Made without a parent: addLayout below hands it to row, and actions added later land in it,
    // right of the title.
    header.actions = Row(kInlineGap);
    row->addLayout(header.actions);
    return header;
}

QPushButton* HeaderBar::Button(TextKey key, const QString& role, const QString& picture) {
    return Action(TextButton(bar, key, role, picture));
}

}  // namespace kit
