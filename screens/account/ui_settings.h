#pragma once
// The settings screen: the language, the account (log in, which creates an account for a new
// address; log out; reset the password with an e-mailed code; delete the account), the cloud
// backup and restore of the whole save record, the CSV export and the water-test import, and,
// in Chinese, the consent controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "records/enums.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Settings : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Settings;
    Q_INVOKABLE explicit UI_Settings(QWidget* parent = nullptr);

    QWidget* Obj_Cn = nullptr;
    QWidget* Obj_Login = nullptr;
    QWidget* Obj_User = nullptr;
    QWidget* Obj_ForgetPassWord = nullptr;
    QComboBox* Drop_Language = nullptr;
    QLineEdit* Input_Email = nullptr;
    QLineEdit* Input_Password = nullptr;
    UIState NowState = UIState::NotLogin;
    QLabel* Text_Email = nullptr;
    QLabel* Text_Date = nullptr;
    QLineEdit* Input_Forget_Email = nullptr;
    QLineEdit* Input_Forget_Code = nullptr;
    QLineEdit* Input_Forget_PassWorld = nullptr;
    QPushButton* Obj_DownLoad = nullptr;
    QWidget* Obj_Privacty = nullptr;
    QCheckBox* Toggle_Privacy = nullptr;

    // The e-mail rule of the login form.
    static bool CheckIsEmail(const QString& strInfo);

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;
    void BtnClose_CallBack();

    void Language_ValueChange(int nIndex);
    void BtnLanguage_OKCallBack();

    void BtnLogin_CallBack();
    void LoginResultCall(bool bResult, const QString& strInfo);
    void BtnLoginOut_CallBack();
    void BtnJumpToForGetPassWorld();
    void ReturnToLogin();
    void Btn_GetCodeCallBack();
    void GetCodeCall(bool bResult, const QString& strInfo);
    void BtnForGetPassWorld();
    void ForGetPassWorldCall(bool bResult, const QString& strInfo);
    void BtnDel_CallBack();
    void DelUserCall(bool bResult, const QString& strInfo);

    // Cloud backup (ui_settings_backup.cpp).
    void BtnUPLoad_CallBack();
    void BtnDownLoad_CallBack();
    void UPLoadCall(bool bResult, const QString& strInfo);
    void DownLoadCall(bool bResult, const QString& strInfo);

    // The CSV tables (ui_settings_csv.cpp): each button asks for a folder or a file, whose
    // answer comes to ExportCsvTo or ImportCsvFrom; the import shows its first rows and counts
    // and asks before it adds anything.
    void BtnExportCsv_CallBack();
    void BtnImportCsv_CallBack();
    void ExportCsvTo(const QString& folder);
    void ImportCsvFrom(const QString& file);

    void Btn_PrivacteCallBack();
    void Btn_SevericeCallBack();

protected:
    void Awake() override;

private:
    void Build();
    QWidget* BuildLanguage(QWidget* page);
    QWidget* BuildLogin(QWidget* page);
    QWidget* BuildUser(QWidget* page);
    QWidget* BuildForget(QWidget* page);
    QWidget* BuildChineseNote(QWidget* page);
    QWidget* BuildCsv(QWidget* page);
    // The links to the two documents, named and wired to this screen's handlers.
    QVBoxLayout* DocumentLinks(QWidget* parent, const char* privacyName, const char* serviceName);

    // The labels, the dashboard, the menu's community buttons and the consent controls in
    // the language that now holds.
    void ShowLanguage();
    // The consent controls: shown in Chinese only, the toggle off.
    void ResetConsent();
    // The account requests that carry the stored address and password.
    void SendDeletion();
    void SendUpload();
    void SendDownload();

    // The message dialog's uses: a notice with OK alone or with both buttons, and a
    // confirmation whose OK runs pending (or, with none, this panel's BtnOk_CallBack).
    static void Notice(const QString& text, bool okAlone = true);
    void Confirm(const QString& text, std::function<void()> pending = {});

    int nLanguageIndex = 1;
    bool bUpLoad = true;
    QString strEmail;
    QString strPassWorld;
    QLabel* noBackup_ = nullptr;
};
