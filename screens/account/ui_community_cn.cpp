/*
 * Builds a screen with a header and one card, whose two buttons each open a community page through
 * platform::OpenUrl. The constructor creates the widgets and connects the clicks; the handlers
 * keep no state.
 */
#include "screens/account/ui_community_cn.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "platform/app_actions.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

UI_Community_cn::UI_Community_cn(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    kit::MakeScreen(this);
    QVBoxLayout* outer = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::Community_216);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    outer->addWidget(header.bar);

    QFrame* card = REEF_NAMED(Obj_Links, kit::Card(this));
    QVBoxLayout* column = kit::Column(card, kCardPadding, kGap);
    column->addWidget(kit::Caption(card, txt::SeeTankToursAnd_481, "fieldvalue"));
    auto* first =
        REEF_NAMED(Btn_Page, kit::TextButton(card, txt::OpenTheCommunityPage_482, "primary"));
    REEF_CLICK(first, Btn_Url);
    column->addWidget(first);
    auto* second =
        REEF_NAMED(Btn_Page2, kit::TextButton(card, txt::OpenTheSecondPage_483, "secondary"));
    REEF_CLICK(second, Btn_Url_iosbug);
    column->addWidget(second);
    column->addWidget(kit::Caption(card, txt::IfTheFirstPage_484, "hint"));

    // The margins belong to this inner layout and not to outer, so they inset the card but leave
    // the header bar alone.
    QVBoxLayout* body = kit::Column(kGap);
    body->setContentsMargins(kScreenMargin, kScreenMargin, kScreenMargin, kScreenMargin);
    body->addWidget(card);
    // Takes up the spare height, so the card stays at the top at its own size.
    body->addStretch();
    // Stretch 1 gives the body the height the header bar leaves.
    outer->addLayout(body, 1);
}

void UI_Community_cn::Btn_Url() { platform::OpenUrl(REEF_COMMUNITY_CN_URL); }

void UI_Community_cn::Btn_Url_iosbug() { platform::OpenUrl(REEF_COMMUNITY_CN_URL_2); }

// Closing leads to the main panel, whichever panel was shown before this one.
void UI_Community_cn::BtnClose_CallBack() {
    CloseUI();
    shell::Open(enum_UI::UI_main);
}
