/*
 * Shows one text above the other panels and passes the user's answer on. Open() stores the text,
 * the owner and the callbacks, then shows the dialog; either button leads to Answer(), which
 * closes it and runs that button's callback or else the matching hook of TopUI. There is a single
 * set of these fields, so a second Open() before an answer replaces the first question, whose
 * callbacks are then not called.
 */
#include "shell/ui_message.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "shell/my_text.h"
#include "shell/navigation.h"
#include "shell/panel_geometry.h"

namespace {

QPushButton* MakeButton(QWidget* parent, TextKey captionKey) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    auto* box = new QHBoxLayout(button);
    box->setContentsMargins(8, 0, 8, 0);
    auto* caption = new MyText(button, QStringLiteral("Text_Name"), captionKey);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(caption);
    return button;
}

}  // namespace

UI_Message::UI_Message(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    // The dimmed backdrop covers the whole canvas, so touches never reach the panels beneath.
    setAttribute(Qt::WA_StyledBackground);
    shell::FillParent(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 0, 28, 0);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("Card"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Equal stretches above and below keep the card in the middle of the canvas.
    outer->addStretch(1);
    outer->addWidget(card);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 20);
    column->setSpacing(24);
    REEF_FIELD(Text_Info, new QLabel(card));
    Text_Info->setWordWrap(true);
    Text_Info->setAlignment(Qt::AlignCenter);
    Text_Info->setMinimumHeight(60);
    column->addWidget(Text_Info);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    REEF_FIELD(Obj_Cancel, MakeButton(card, txt::Cancel_211));
    REEF_FIELD(Btn_Ok, MakeButton(card, txt::OK_210));
    buttons->addWidget(Obj_Cancel, 1);
    buttons->addWidget(Btn_Ok, 1);
    column->addLayout(buttons);
    REEF_CLICK(Btn_Ok, BtnOk_CallBack);
    REEF_CLICK(Obj_Cancel, BtnCancel_CallBack);
    // Without an explicit hide, a child widget appears together with its parent.
    hide();
}

UI_Message* UI_Message::FromRegistry() { return shell::Panel<UI_Message>(); }

void UI_Message::Open(const QString& text, UI_Base* top, std::function<void()> ok,
                      std::function<void()> cancel, bool okAlone) {
    OKCall = nullptr;
    CancelCall = nullptr;
    Text_Info->setText(text);
    TopUI = top;
    OKCall = std::move(ok);
    CancelCall = std::move(cancel);
    OpenUI();
    // Must follow OpenUI(), which shows the Cancel button again.
    if (okAlone) HideCanel();
}

// Brings back a Cancel button that an earlier notice hid, and raises the dialog over siblings
// opened since.
void UI_Message::OpenUI() {
    UI_Base::OpenUI();
    raise();
    Obj_Cancel->show();
}

void UI_Message::HideCanel() { Obj_Cancel->hide(); }

void UI_Message::BtnOk_CallBack() { Answer(OKCall, &UI_Base::BtnOk_CallBack); }

void UI_Message::BtnCancel_CallBack() { Answer(CancelCall, &UI_Base::BtnCancel_CallBack); }

// The dialog is closed and disarmed before the answer runs, so a callback or hook may call Open()
// with a follow-up question and nothing here will close or clear it afterwards.
void UI_Message::Answer(std::function<void()>& armed, void (UI_Base::*hook)()) {
    CloseUI();
    // A callback belongs to this showing only: take it, then disarm both.
    std::function<void()> call = std::move(armed);
    // armed refers to one of these two members, so the callback has to be moved out before they
    // are cleared.
    OKCall = nullptr;
    CancelCall = nullptr;
    // The choice is made per button: with only ok armed, Cancel still goes to TopUI's
    // BtnCancel_CallBack(). With no callback and no living owner, the answer just closes the
    // dialog.
    if (call) {
        call();
    } else if (TopUI) {
        (TopUI.data()->*hook)();  // virtual: the owner's override runs
    }
}
