// The cloud backup of the settings screen: both buttons ask first; a backup sends the whole save
// record as its blob, a restore replaces the whole save record with the account's latest
// backup.
#include "core/tick.h"
#include "engine/controls.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "screens/account/account_http.h"
#include "screens/account/account_rules.h"
#include "screens/account/ui_settings.h"
#include "shell/config.h"
#include "store/data_center.h"

void UI_Settings::BtnUPLoad_CallBack() {
    if (NowState != UIState::Logined) {
        RefreshUI();
        return;
    }
    Confirm(Config::G().Localize(txt::AreYouSureThis_46));
    bUpLoad = true;
}

void UI_Settings::BtnDownLoad_CallBack() {
    if (!account::HasBackup(Data_Center::Instance().GetLastSaveTime())) return;
    if (NowState != UIState::Logined) {
        RefreshUI();
        return;
    }
    Confirm(Config::G().Localize(txt::AreYouSureThis_46));
    bUpLoad = false;
}

void UI_Settings::BtnOk_CallBack() {
    if (bUpLoad) {
        SendUpload();
    } else {
        SendDownload();
    }
}

void UI_Settings::SendUpload() {
    Data_Center& store = Data_Center::Instance();
    // Stored first, so that the blob carries this backup's own time.
    store.SaveUpLoadTime(TickNow());
    const QString body = net::UploadBody(
        QString::fromStdString(store.GetEmail()), QString::fromStdString(store.GetPassWorld()),
        QString::fromStdString(store.GetJsonString()), QString::number(TickNow()));
    account::Receive(HttpManager::G().UPLoadCall, this, &UI_Settings::UPLoadCall);
    HttpManager::G().PostMsgToServer(body, QString::fromLatin1(net::kCmdUpload), enum_Msg::UpLoad);
}

void UI_Settings::SendDownload() {
    Data_Center& store = Data_Center::Instance();
    account::Receive(HttpManager::G().DownLoadCall, this, &UI_Settings::DownLoadCall);
    HttpManager::G().SendMsgToServer(
        net::DownloadRequest(QString::fromStdString(store.GetEmail()),
                             QString::fromStdString(store.GetPassWorld())),
        enum_Msg::DownLoad);
}

void UI_Settings::UPLoadCall(bool bResult, const QString& strInfo) {
    NowState = UIState::Logined;
    if (bResult) {
        Data_Center::Instance().SaveUpLoadTime(net::ReplyTicks(strInfo));
        Notice(Config::G().Localize(txt::Done_112));
        RefreshUI();
    } else {
        // The time of the attempt stays stored; the next refresh shows it.
        Notice(Config::G().LocalizeStored(strInfo));
    }
}

void UI_Settings::DownLoadCall(bool bResult, const QString& strInfo) {
    NowState = UIState::Logined;
    if (bResult) {
        Data_Center& store = Data_Center::Instance();
        const enum_Language before = store.GetNowLanguage();
        if (store.DownLoadFromServer(strInfo.toStdString())) {
            // The restored record brings its own language: the screens follow it at once.
            const enum_Language after = store.GetNowLanguage();
            if (after != before) {
                nLanguageIndex = account::OptionOfLanguage(after);
                engine::SetWithoutNotify(Drop_Language, nLanguageIndex);
                ShowLanguage();
            }
            Notice(Config::G().Localize(txt::YourBackupHasBeen_109));
        } else {
            // A blob that cannot be read leaves the save record as it was.
            Notice(Config::G().Localize(txt::TheBackupCouldNot_425));
        }
    } else {
        Notice(Config::G().LocalizeStored(strInfo));
    }
    RefreshUI();
}
