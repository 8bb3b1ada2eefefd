#include "shell/ui_message.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/my_text.h"
#include "shell/panel_geometry.h"
#include "shell/ui_main_menu.h"

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& captionKey) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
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
    setObjectName(QStringLiteral("UI_Message"));
    // The dimmed backdrop covers the whole canvas, so touches never reach the panels beneath.
    setAttribute(Qt::WA_StyledBackground);
    shell::FillParent(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 0, 28, 0);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("Card"));
    card->setAttribute(Qt::WA_StyledBackground);
    outer->addStretch(1);
    outer->addWidget(card);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 20);
    column->setSpacing(24);
    Text_Info = new QLabel(card);
    Text_Info->setObjectName(QStringLiteral("Text_Info"));
    Text_Info->setWordWrap(true);
    Text_Info->setAlignment(Qt::AlignCenter);
    Text_Info->setMinimumHeight(60);
    column->addWidget(Text_Info);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    Obj_Cancel = MakeButton(card, QStringLiteral("Obj_Cancel"), QStringLiteral("211"));
    Btn_Ok = MakeButton(card, QStringLiteral("Btn_Ok"), QStringLiteral("210"));
    buttons->addWidget(Obj_Cancel, 1);
    buttons->addWidget(Btn_Ok, 1);
    column->addLayout(buttons);
    connect(Btn_Ok, &QPushButton::clicked, this, &UI_Message::BtnOk_CallBack);
    connect(Obj_Cancel, &QPushButton::clicked, this, &UI_Message::BtnCancel_CallBack);
    hide();
}

UI_Message* UI_Message::FromRegistry() {
    if (!UI_MainMenu::instance) return nullptr;
    return UI_MainMenu::instance->GetUI<UI_Message>(enum_UI::UI_Message);
}

void UI_Message::Open(const QString& text, UI_Base* top, std::function<void()> ok,
                      std::function<void()> cancel, bool okAlone) {
    OKCall = nullptr;
    CancelCall = nullptr;
    Text_Info->setText(text);
    TopUI = top;
    OKCall = std::move(ok);
    CancelCall = std::move(cancel);
    OpenUI();
    if (okAlone) HideCanel();
}

void UI_Message::OpenUI() {
    UI_Base::OpenUI();
    raise();
    Obj_Cancel->show();
}

void UI_Message::HideCanel() { Obj_Cancel->hide(); }

void UI_Message::BtnOk_CallBack() { Answer(OKCall, &UI_Base::BtnOk_CallBack); }

void UI_Message::BtnCancel_CallBack() { Answer(CancelCall, &UI_Base::BtnCancel_CallBack); }

void UI_Message::Answer(std::function<void()>& armed, void (UI_Base::*hook)()) {
    CloseUI();
    // A callback belongs to this showing only: take it, then disarm both.
    std::function<void()> call = std::move(armed);
    OKCall = nullptr;
    CancelCall = nullptr;
    if (call) {
        call();
    } else if (TopUI) {
        (TopUI.data()->*hook)();  // virtual: the owner's override runs
    }
}
