/*
 * Builds three layers in one window-sized panel, the question and two scrolling documents, and
 * moves between them by hiding and showing. OpenUI is the way in for asking; ShowView is the way
 * in for a document, whether the panel is open or closed. Which layers are hidden is the only
 * record of how the panel was opened, and HideView reads it to decide whether the panel closes
 * with the document.
 */
#include "screens/account/ui_privacypolicy_cn.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "platform/app_actions.h"
#include "screens/account/document_links.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/panel_geometry.h"

using namespace kit::metrics;

namespace {

// A document view: the whole panel, a header with its title and a close button, and the
// document's text on a page that scrolls.
void LayOutDocument(QWidget* view, const kit::HeaderBar& header, MyText* text) {
    view->setAttribute(Qt::WA_StyledBackground);
    view->setProperty("role", "screen");
    shell::FillParent(view);
    QVBoxLayout* column = kit::Column(view, 0, 0);
    column->addWidget(header.bar);
    QScrollArea* scroll = nullptr;
    QWidget* page = kit::Page(view, &scroll);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::Column(page, kScreenMargin, 0)->addWidget(text);
    column->addWidget(scroll, 1);
    // Starts hidden, since a child left alone would appear together with the panel and cover the
    // question.
    view->hide();
}

}  // namespace

UI_privacypolicy_cn::UI_privacypolicy_cn(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(IsAgree, bAgree);
    setObjectName(NameOf(kId));
    Build();
}

void UI_privacypolicy_cn::Build() {
    // The panel covers the whole window, the bottom menu included: nothing else is reached
    // until the question is answered or the document closed.
    shell::FillParent(this);

    REEF_FIELD(Obj_Consent, new QWidget(this));
    QFrame* card = kit::MakePopup(Obj_Consent, "Card");
    QVBoxLayout* column = kit::Column(card, kPopupPadding, kGap);
    column->addWidget(kit::Caption(card, txt::PrivacyPolicyAndService_473, "title"));
    column->addWidget(kit::Caption(card, txt::WelcomeToReefLedgerBefore_474, "fieldvalue"));
    account::DocumentLinks documents = account::MakeDocumentLinks(card);
    REEF_CLICK(REEF_NAMED(Btn_Private, documents.privacy), BtnPrivate_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_FW, documents.service), BtnFW_CallBack);
    column->addLayout(documents.column);
    auto* buttons = kit::Row(kInlineGap);
    auto* no = REEF_NAMED(Btn_No, kit::TextButton(card, txt::DeclineAndQuit_476, "secondary"));
    auto* agree = REEF_NAMED(Btn_Agree, kit::TextButton(card, txt::Agree_475, "primary"));
    REEF_CLICK(no, BtnNo_CallBack);
    REEF_CLICK(agree, BtnAgree_CallBack);
    buttons->addWidget(no, 1);
    buttons->addWidget(agree, 1);
    column->addLayout(buttons);

    REEF_FIELD(Obj_Private, new QWidget(this));
    kit::HeaderBar privateHeader = kit::Header(Obj_Private, txt::PrivacyPolicy_471);
    REEF_CLICK(REEF_NAMED(Btn_PrivateClose, privateHeader.close), BtnPrivateClose_CallBack);
    LayOutDocument(Obj_Private, privateHeader,
                   kit::Caption(Obj_Private, txt::ReefLedgerPrivacyPolicyUpdated_477, "document"));

    REEF_FIELD(Obj_Serverice, new QWidget(this));
    kit::HeaderBar serviceHeader = kit::Header(Obj_Serverice, txt::ServiceAgreement_472);
    REEF_CLICK(REEF_NAMED(Btn_FWClose, serviceHeader.close), BtnFWClose_CallBack);
    LayOutDocument(
        Obj_Serverice, serviceHeader,
        kit::Caption(Obj_Serverice, txt::ReefLedgerServiceAgreementUpdated_478, "document"));
}

void UI_privacypolicy_cn::OpenUI() {
    UI_Base::OpenUI();
    raise();
    Obj_Consent->show();
}

void UI_privacypolicy_cn::BtnAgree_CallBack() {
    CloseUI();
    // Set before OkAct runs, so the callback already finds IsAgree() true. Nothing here saves the
    // flag beyond this object.
    bAgree = true;
    if (OkAct) {
        // The copy keeps the running function alive should the callback assign OkAct. Whatever
        // OkAct holds after the call is cleared.
        const std::function<void()> act = OkAct;
        act();
        OkAct = nullptr;
    }
}

void UI_privacypolicy_cn::BtnNo_CallBack() { platform::Quit(); }

void UI_privacypolicy_cn::BtnFW_CallBack() { ShowView(Obj_Serverice); }

void UI_privacypolicy_cn::BtnPrivate_CallBack() { ShowView(Obj_Private); }

void UI_privacypolicy_cn::BtnFWClose_CallBack() { HideView(Obj_Serverice); }

void UI_privacypolicy_cn::BtnPrivateClose_CallBack() { HideView(Obj_Private); }

void UI_privacypolicy_cn::ShowView(QWidget* view) {
    // Shown for reading while the panel is closed (from the settings screen): the panel opens
    // without the question.
    if (isHidden()) {
        // Agreeing closes the panel without hiding Obj_Consent, so it must be hidden here or the
        // question would come back with the document. The base OpenUI is called because this
        // class's own would show the question again.
        Obj_Consent->hide();
        UI_Base::OpenUI();
        raise();
    }
    view->show();
    view->raise();
}

void UI_privacypolicy_cn::HideView(QWidget* view) {
    view->hide();
    // isHidden() tells whether a widget was itself hidden, whatever its parents do. While the
    // question is being asked, closing a document leaves Obj_Consent unhidden and the panel stays;
    // when opened for reading, closing the last document leaves all three hidden and the panel
    // closes.
    if (Obj_Consent->isHidden() && Obj_Private->isHidden() && Obj_Serverice->isHidden()) CloseUI();
}
