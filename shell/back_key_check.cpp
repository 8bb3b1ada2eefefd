/*
 * Turns a back-key press into a quit question and runs the store's notices after it, once per
 * Update.
 */
#include "shell/back_key_check.h"

#include "engine/back_key.h"
#include "platform/app_actions.h"
#include "shell/config.h"
#include "shell/store_notice.h"
#include "shell/ui_message.h"

namespace shell {

void CheckBackKey() {
    // The press is taken before the dialog is looked up, so one that finds no dialog is not asked
    // about later.
    if (!engine::ConsumeBackKey()) return;
    UI_Message* dialog = UI_Message::FromRegistry();
    if (!dialog) return;
    dialog->Open(Config::G().Localize(txt::QuitReefLedger_121), nullptr, [] { platform::Quit(); });
}

BackKeyCheck::BackKeyCheck(QWidget* parent) : engine::Behaviour(parent) {
    setObjectName(QStringLiteral("BackKey"));
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BackKeyCheck::Update() {
    CheckBackKey();
    ShowStoreNotice();
}

}  // namespace shell
