// The version gate and the automatic login that the start screen runs when it starts, and the
// menu's language-dependent community buttons.
#include <QPointer>

#include "engine/find.h"
#include "engine/first_use.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "platform/app_actions.h"
#include "platform/debug_log.h"
#include "shell/config.h"
#include "shell/game_start.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

namespace {

bool LanguageIsCn() { return Data_Center::Instance().GetNowLanguage() == enum_Language::CN; }

// The app's page on the maker's website, by language.
std::string AppPageUrl() {
    std::string url = REEF_WEBSITE_URL;
    if (url.empty() || url.back() != '/') url += '/';
    return url + (LanguageIsCn() ? "app/cn/" : "app/");
}

}  // namespace

void GameStart::Start() {
    HttpManager& http = HttpManager::G();
    http.SendCheckVersion();

    // The reply comes on a later frame, so these are in place when it is read.
    QPointer<GameStart> self(this);
    http.VersionFailCall = [self] {
        if (!self || !self->MsgUI) return;
        self->MsgUI->Open(
            Config::G().Localize(txt::ANewerVersionOf_113), self,
            [] { platform::OpenUrl(AppPageUrl()); }, [] { platform::Quit(); });
    };
    http.VersionOkCall = [self] {
        if (!self) return;
        self->CloseUI();
        if (!self->UI_Menu)
            self->UI_Menu = qobject_cast<UI_MainMenu*>(self->Panel(QStringLiteral("UI_MainMenu")));
        if (self->UI_Menu) self->UI_Menu->OpenUI();
        if (!self->UI_MainUI)
            self->UI_MainUI = qobject_cast<UI_Base*>(self->Panel(QStringLiteral("UI_main")));
        if (self->UI_MainUI) self->UI_MainUI->OpenUI();
    };
    http.NetFailCall = [self] {
        if (!self || !self->MsgUI) return;
        self->MsgUI->Open(
            Config::G().Localize(txt::CouldntReachTheServer_106), self, [] { platform::Quit(); },
            [] { platform::Quit(); });
    };

    // The menu's community buttons follow the language; a menu not made yet takes them when
    // it is made.
    if (UI_Menu) {
        UI_Menu->RefreshBtnState();
    } else if (QWidget* canvas = engine::Find(QStringLiteral("Main Camera/Canvas"))) {
        engine::WithChild(canvas, QStringLiteral("UI_MainMenu"), [](QWidget* menu) {
            if (auto* bar = qobject_cast<UI_MainMenu*>(menu)) bar->RefreshBtnState();
        });
    }

    Data_Center& store = Data_Center::Instance();
    if (store.IsLogined()) {
        http.LoginCall = nullptr;
        http.LoginCall = [self](bool bResult, const QString& strInfo) {
            if (self) self->LoginResultCall(bResult, strInfo);
        };
        http.SendMsgToServer(net::LoginRequest(QString::fromStdString(store.GetEmail()),
                                               QString::fromStdString(store.GetPassWorld())),
                             enum_Msg::Login);
    }
}

void GameStart::LoginResultCall(bool bResult, QString strInfo) {
    Data_Center& store = Data_Center::Instance();
    if (bResult) {
        store.SaveUpLoadTime(net::ReplyTicks(strInfo));
    } else {
        store.SaveLoginState(false, "", "");
        if (MsgUI) MsgUI->Open(Config::G().LocalizeStored(strInfo), nullptr);
    }
    core::Log(bResult ? "Login Result True" : "Login Result False");
}

void UI_MainMenu::RefreshBtnState() {
    const bool cn = LanguageIsCn();
    // Element 0 opens the Chinese community panel: once the registry exists and holds no such
    // panel, the button stays hidden, as every section button without its panel does.
    const bool communityPanel = instance != this || GetUI(enum_UI::UI_Community_cn);
    if (Btn_Discord[0]) Btn_Discord[0]->setVisible(cn && communityPanel);
    if (Btn_Discord[1]) Btn_Discord[1]->setVisible(!cn);
}

void UI_MainMenu::Btn_discord_CallBack() { platform::OpenUrl(REEF_DISCORD_URL); }
