/*
 * Lays out the settings page and runs the account through NowState, which picks the account part
 * that RefreshUI shows. A button handler checks its input, registers a result method with
 * account::Receive and sends the request; the result method updates NowState and the stored login
 * where they change, and tells the user of a failure. The data store holds the lasting login,
 * while strEmail and strPassWorld carry a login attempt from its request to its reply. A picked
 * language waits in nLanguageIndex until Apply.
 */
#include "screens/account/ui_settings.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "engine/controls.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "platform/debug_log.h"
#include "screens/account/account_http.h"
#include "screens/account/account_rules.h"
#include "screens/account/document_links.h"
#include "screens/account/ui_privacypolicy_cn.h"
#include "screens/dashboard/ui_main_ui.h"
#include "screens/kit/fields.h"
#include "screens/kit/form.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

bool LanguageIsCn() { return Data_Center::Instance().GetNowLanguage() == enum_Language::CN; }

QString Stored(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Settings::UI_Settings(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(NowState, static_cast<int>(NowState));
    REEF_VALUE(bUpLoad, bUpLoad);
    REEF_VALUE(nLanguageIndex, nLanguageIndex);
    setObjectName(NameOf(kId));
    Build();
}

void UI_Settings::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* outer = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::Settings_403);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    outer->addWidget(header.bar);

    QScrollArea* scroll = nullptr;
    QWidget* page = kit::Page(this, &scroll);
    outer->addWidget(scroll, 1);
    kit::Form form = kit::ColumnForm(page, kScreenMargin, kGap);
    form.Add(BuildLanguage(page));

    auto [account, rows] = kit::CardForm(page);
    // The login, user and reset parts are all built into this one card and none is hidden here.
    // RefreshUI settles which of them shows, so it has to run before the screen is seen.
    REEF_NAMED(Obj_Account, account);
    rows.Caption(txt::Account_406, "section");
    rows.Add(BuildLogin(account));
    rows.Add(BuildUser(account));
    rows.Add(BuildForget(account));
    form.Add(account);

    form.Add(BuildCsv(page));
    form.Add(BuildChineseNote(page));
    form.Stretch();
}

QWidget* UI_Settings::BuildLanguage(QWidget* page) {
    auto [card, form] = kit::CardForm(page);
    REEF_NAMED(Obj_Language, card);
    // The order of the items matters: account::LanguageOfOption and account::OptionOfLanguage
    // translate between the index and the language. Picking English, the second item, puts 1 in
    // nLanguageIndex, and nothing else changes until Apply.
    REEF_FIELD(Drop_Language, form.Drop(txt::Language_404));
    // The names of the languages, each written in its own language.
    Drop_Language->addItem(QStringLiteral("中文"));
    Drop_Language->addItem(QStringLiteral("English"));
    form.Caption(txt::TheLanguageAlsoPicks_405, "hint");
    auto* row = kit::Row(kInlineGap);
    row->addStretch();
    auto* apply = REEF_NAMED(Btn_Language, kit::TextButton(card, txt::Apply_430, "primary"));
    REEF_CLICK(apply, BtnLanguage_OKCallBack);
    row->addWidget(apply);
    form.Add(row);
    return card;
}

QWidget* UI_Settings::BuildLogin(QWidget* parent) {
    REEF_FIELD(Obj_Login, new QWidget(parent));
    kit::Form form = kit::ColumnForm(Obj_Login, 0, kFieldGap);
    form.Caption(txt::LogInToBack_407, "hint");
    REEF_FIELD(Input_Email, form.Input(txt::EMail_408, InputKind::Email));
    REEF_FIELD(Input_Password, form.Input(txt::Password_409, InputKind::Password));
    // Enter in the password logs in, as the button does.
    connect(Input_Password, &QLineEdit::returnPressed, this, &UI_Settings::BtnLogin_CallBack);

    // The consent controls: the toggle and the two documents it agrees to.
    REEF_FIELD(Obj_Privacty, form.Add(new QWidget(Obj_Login)));
    // The toggle and the links share one parent, so ResetConsent can show or hide them together.
    kit::Form consent = kit::ColumnForm(Obj_Privacty, 0, 0);
    REEF_FIELD(Toggle_Privacy, consent.Toggle(txt::IHaveReadAnd_470));
    consent.Add(DocumentLinks(Obj_Privacty, "Btn_Privacy", "Btn_Service"));

    form.Gap(kFieldGap);
    REEF_CLICK(REEF_NAMED(Btn_Login, form.Button(txt::LogIn_410, "primary")), BtnLogin_CallBack);
    REEF_CLICK(
        REEF_NAMED(Btn_Forget, form.Button(txt::ForgotYourPassword_411, "link", {}, Qt::AlignLeft)),
        BtnJumpToForGetPassWorld);
    return Obj_Login;
}

QWidget* UI_Settings::BuildUser(QWidget* parent) {
    REEF_FIELD(Obj_User, new QWidget(parent));
    kit::Form form = kit::ColumnForm(Obj_User, 0, kFieldGap);
    form.Caption(txt::LoggedInAs_412, "fieldcaption");
    REEF_FIELD(Text_Email, form.Add(kit::WholeText(Obj_User, "fieldvalue")));
    form.Caption(txt::LastBackup_413, "fieldcaption");
    REEF_FIELD(Text_Date, form.Add(kit::Value(Obj_User, "fieldvalue")));
    // Takes the place of the date when there is no backup; RefreshUI sets the visibility of both.
    noBackup_ = REEF_NAMED(Text_NoBackup, form.Caption(txt::NoBackupYet_414, "note"));
    form.Caption(txt::ABackupCopiesAll_426, "hint");

    REEF_CLICK(REEF_NAMED(Btn_UpLoad, form.Button(txt::BackUpNow_415, "primary")),
               BtnUPLoad_CallBack);
    REEF_FIELD(Obj_DownLoad, form.Button(txt::RestoreBackup_416, "secondary"));
    REEF_CLICK(Obj_DownLoad, BtnDownLoad_CallBack);
    form.Gap(kRowGap);
    REEF_CLICK(REEF_NAMED(Btn_LoginOut, form.Button(txt::LogOut_417, "secondary")),
               BtnLoginOut_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Del, form.Button(txt::DeleteAccount_418, "danger", "delete")),
               BtnDel_CallBack);
    return Obj_User;
}

QWidget* UI_Settings::BuildForget(QWidget* parent) {
    REEF_FIELD(Obj_ForgetPassWord, new QWidget(parent));
    kit::Form form = kit::ColumnForm(Obj_ForgetPassWord, 0, kFieldGap);
    form.Caption(txt::ResetYourPassword_419, "section");
    form.Caption(txt::WeWillEMail_427, "hint");
    REEF_FIELD(Input_Forget_Email, form.Input(txt::EMail_408, InputKind::Email));
    REEF_CLICK(REEF_NAMED(Btn_GetCode, form.Button(txt::SendMeACode_421, "secondary")),
               Btn_GetCodeCallBack);
    REEF_FIELD(Input_Forget_Code, form.Input(txt::VerificationCode_420, InputKind::Whole));
    REEF_FIELD(Input_Forget_PassWorld, form.Input(txt::NewPassword_422, InputKind::Password));
    form.Gap(kFieldGap);
    REEF_CLICK(REEF_NAMED(Btn_ForgetOk, form.Button(txt::SetNewPassword_423, "primary")),
               BtnForGetPassWorld);
    REEF_CLICK(REEF_NAMED(Btn_Return, form.Button(txt::BackToLogin_424, "link", {}, Qt::AlignLeft)),
               ReturnToLogin);
    return Obj_ForgetPassWord;
}

QWidget* UI_Settings::BuildChineseNote(QWidget* page) {
    auto [card, form] = kit::CardForm(page);
    REEF_FIELD(Obj_Cn, card);
    form.Caption(txt::WithTheChineseInterface_428, "note");
    form.Add(DocumentLinks(card, "Btn_CnPrivacy", "Btn_CnService"));
    return card;
}

QVBoxLayout* UI_Settings::DocumentLinks(QWidget* parent, const char* privacyName,
                                        const char* serviceName) {
    // The account:: prefix is needed, because inside this class the plain name means this method.
    // The screen has two pairs of links, so the caller passes the object names that tell them
    // apart, while both pairs lead to the same two handlers.
    account::DocumentLinks links = account::MakeDocumentLinks(parent);
    REEF_CLICK(engine::Bind(this, privacyName, links.privacy), Btn_PrivacteCallBack);
    REEF_CLICK(engine::Bind(this, serviceName, links.service), Btn_SevericeCallBack);
    return links.column;
}

void UI_Settings::Awake() {
    nLanguageIndex = account::OptionOfLanguage(Data_Center::Instance().GetNowLanguage());
    // Set without a signal and before the connection is made, so showing the stored language does
    // not count as the user picking one.
    engine::SetWithoutNotify(Drop_Language, nLanguageIndex);
    connect(Drop_Language, &QComboBox::currentIndexChanged, this,
            &UI_Settings::Language_ValueChange);
}

void UI_Settings::OpenUI() {
    // NowState is not reset on opening, so a screen closed on the password reset opens there
    // again.
    UI_Base::OpenUI();
    Data_Center& store = Data_Center::Instance();
    strEmail = Stored(store.GetEmail());
    strPassWorld = Stored(store.GetPassWorld());
    Obj_Cn->setVisible(LanguageIsCn());
    RefreshUI();
}

void UI_Settings::RefreshUI() {
    Data_Center& store = Data_Center::Instance();
    // Every refresh turns the consent off again, so after a refused login in Chinese the user has
    // to tick it once more.
    ResetConsent();
    Obj_DownLoad->setVisible(account::HasBackup(store.GetLastSaveTime()));
    // The stored login wins over NotLogin. A handler that logs the user out must therefore clear
    // the login in the store before it calls RefreshUI, or this line would bring the user part
    // straight back.
    if (NowState == UIState::NotLogin && store.IsLogined()) NowState = UIState::Logined;

    Obj_Login->setVisible(NowState == UIState::NotLogin);
    Obj_User->setVisible(NowState == UIState::Logined);
    Obj_ForgetPassWord->setVisible(NowState == UIState::ForGetPassWorld);
    switch (NowState) {
        case UIState::NotLogin:
            // Any refresh in this state empties the form, including the one after a refused login.
            Input_Email->clear();
            Input_Password->clear();
            break;
        case UIState::Logined: {
            Text_Email->setText(Stored(store.GetEmail()));
            // Holds no value when there is no date to show; the label is then emptied and hidden.
            const auto date = account::BackupDate(store.GetLastSaveTime());
            Text_Date->setText(date ? QString::fromStdString(*date) : QString());
            Text_Date->setVisible(date.has_value());
            noBackup_->setVisible(!account::HasBackup(store.GetLastSaveTime()));
            break;
        }
        // The fields stay as typed, so after a refused reset the user can correct the code without
        // entering everything again.
        case UIState::ForGetPassWorld:
            break;
    }
}

void UI_Settings::ResetConsent() {
    Obj_Privacty->setVisible(LanguageIsCn());
    engine::SetWithoutNotify(Toggle_Privacy, false);
}

void UI_Settings::BtnClose_CallBack() {
    CloseUI();
    // The dashboard beneath shows the records as they now are (a restore replaces them all).
    shell::Open(enum_UI::UI_main);
}

// The dialog's Cancel on a confirmation only closes the dialog.
void UI_Settings::BtnCancel_CallBack() {}

bool UI_Settings::CheckIsEmail(const QString& strInfo) {
    return account::CheckIsEmail(strInfo.toStdString());
}

void UI_Settings::Notice(const QString& text, bool okAlone) {
    // No panel and no callback are handed over, so OK on a notice cannot reach BtnOk_CallBack,
    // which would start a backup or a restore. Without a dialog in the registry the text is
    // dropped.
    if (UI_Message* message = UI_Message::FromRegistry())
        message->Open(text, nullptr, {}, {}, okAlone);
}

void UI_Settings::Confirm(const QString& text, std::function<void()> pending) {
    // Without a dialog nothing runs: an action that needs confirming is not carried out unasked.
    if (UI_Message* message = UI_Message::FromRegistry()) message->Open(text, this, pending);
}

// Language

void UI_Settings::Language_ValueChange(int nIndex) { nLanguageIndex = nIndex; }

void UI_Settings::BtnLanguage_OKCallBack() {
    // The language has to change before ShowLanguage, which redraws the texts and tests the
    // current language for the consent controls.
    Data_Center::Instance().ChangeLanuage(account::LanguageOfOption(nLanguageIndex), true);
    ShowLanguage();
}

void UI_Settings::ShowLanguage() {
    // Also used after a restore that brings another language. Consent ticked under the former
    // language does not carry over, since ResetConsent clears the toggle.
    Config::G().UpdateAllText();
    if (auto* dashboard = shell::Panel<UI_MainUI>()) dashboard->RefreshUI();
    shell::RefreshMenu();
    ResetConsent();
}

// Log in and log out

void UI_Settings::BtnLogin_CallBack() {
    const QString email = Input_Email->text();
    const QString password = Input_Password->text();
    // Read once, so that all the checks below follow the same language. They run in order (missing
    // input, form of the address, consent), and the first that fails ends the attempt with nothing
    // sent.
    const bool cn = LanguageIsCn();
    if (email.isEmpty() || password.isEmpty()) {
        // The Chinese interface says what is missing; the English one stays silent.
        if (cn) Notice(Config::G().GetlocalizationByCn(txt::PleaseEnterYourE_401.ToString()));
        return;
    }
    if (!CheckIsEmail(email)) {
        Notice(Config::G().Localize(txt::PleaseEnterAValid_111));
        return;
    }
    // The toggle is hidden outside Chinese, so requiring it there would block the login for good.
    if (cn && !Toggle_Privacy->isChecked()) {
        Notice(Config::G().GetlocalizationByCn(txt::PleaseAgreeToThe_402.ToString()));
        return;
    }
    // The receiver is registered before the request goes out, so that the reply finds it in place.
    account::Receive(HttpManager::G().LoginCall, this, &UI_Settings::LoginResultCall);
    // Kept as sent, with the address in lower case, because LoginResultCall stores these copies.
    // The input fields may have been edited or cleared by the time the reply comes.
    strEmail = email.toLower();
    strPassWorld = password;
    HttpManager::G().SendMsgToServer(net::LoginRequest(strEmail, password), enum_Msg::Login);
}

void UI_Settings::LoginResultCall(bool bResult, const QString& strInfo) {
    Data_Center& store = Data_Center::Instance();
    if (bResult) {
        NowState = UIState::Logined;
        store.SaveLoginState(true, strEmail.toStdString(), strPassWorld.toStdString());
        // On success strInfo carries a time, on failure a message. The time is stored before
        // RefreshUI, which uses it for the backup date and to decide whether the restore button
        // shows.
        store.SaveUpLoadTime(net::ReplyTicks(strInfo));
    } else {
        // The address typed stays as the account's, for the next try; the user is logged out.
        NowState = UIState::NotLogin;
        store.SaveLoginState(false, strEmail.toStdString(), strPassWorld.toStdString());
        Notice(Config::G().LocalizeStored(strInfo));
    }
    RefreshUI();
    core::Log(bResult ? "Login Result True" : "Login Result False");
}

void UI_Settings::BtnLoginOut_CallBack() {
    NowState = UIState::NotLogin;
    // Must come before RefreshUI, which would otherwise find the stored login and return to
    // Logined.
    Data_Center::Instance().SaveLoginState(false, "", "");
    RefreshUI();
}

// Password reset

void UI_Settings::BtnJumpToForGetPassWorld() {
    NowState = UIState::ForGetPassWorld;
    RefreshUI();
}

void UI_Settings::ReturnToLogin() {
    // The stored login is left alone, so if the store still holds one, RefreshUI shows the user
    // part instead of the form.
    NowState = UIState::NotLogin;
    RefreshUI();
}

void UI_Settings::Btn_GetCodeCallBack() {
    const QString email = Input_Forget_Email->text();
    // An empty address is ignored without a message; its form is not checked here either.
    if (email.isEmpty()) return;
    account::Receive(HttpManager::G().GetCodeCall, this, &UI_Settings::GetCodeCall);
    // The language in force goes with the request, by its name.
    const char* language = account::LanguageName(Data_Center::Instance().GetNowLanguage());
    HttpManager::G().SendMsgToServer(net::GetCodeRequest(email, QString::fromLatin1(language)),
                                     enum_Msg::GetCode);
}

void UI_Settings::GetCodeCall(bool bResult, const QString& strInfo) {
    if (bResult) {
        // The false shows both buttons, yet neither has an action behind it. There is no refresh,
        // as the state stays the same and the user goes on to type the code.
        Notice(Config::G().Localize(txt::AVerificationCodeHas_110), false);
    } else {
        Notice(Config::G().LocalizeStored(strInfo));
    }
}

void UI_Settings::BtnForGetPassWorld() {
    const QString email = Input_Forget_Email->text();
    const QString code = Input_Forget_Code->text();
    const QString password = Input_Forget_PassWorld->text();
    // All three fields are needed; with one empty, nothing is sent and nothing is said.
    if (email.isEmpty() || code.isEmpty() || password.isEmpty()) return;
    account::Receive(HttpManager::G().ChangePassWorldCall, this, &UI_Settings::ForGetPassWorldCall);
    HttpManager::G().SendMsgToServer(net::ChangePasswordRequest(email.toLower(), code, password),
                                     enum_Msg::ChangePassWorld);
}

void UI_Settings::ForGetPassWorldCall(bool bResult, const QString& strInfo) {
    if (bResult) {
        NowState = UIState::NotLogin;
        // The old password no longer holds, so the stored login is cleared and the user logs in
        // with the new one.
        Data_Center::Instance().SaveLoginState(false, "", "");
        Notice(Config::G().Localize(txt::Done_112), false);
    } else {
        // Set again because the user may have gone back to the login form while the request was
        // under way; the refusal returns them to the reset fields.
        NowState = UIState::ForGetPassWorld;
        Notice(Config::G().LocalizeStored(strInfo));
    }
    RefreshUI();
}

// Deleting the account

void UI_Settings::BtnDel_CallBack() {
    // Only a logged-in user has an account to delete; in another state the screen is just brought
    // up to date.
    if (NowState != UIState::Logined) {
        RefreshUI();
        return;
    }
    // The answer may come after this panel is gone. QPointer then reads as null and nothing is
    // sent. Passing a callback also keeps OK away from BtnOk_CallBack, which serves backup and
    // restore.
    QPointer<UI_Settings> self(this);
    Confirm(Config::G().Localize(txt::DeleteYourAccountYour_119), [self] {
        if (self) self->SendDeletion();
    });
}

void UI_Settings::SendDeletion() {
    Data_Center& store = Data_Center::Instance();
    account::Receive(HttpManager::G().DelCall, this, &UI_Settings::DelUserCall);
    HttpManager::G().SendMsgToServer(
        net::DeleteRequest(Stored(store.GetEmail()).toLower(), Stored(store.GetPassWorld())),
        enum_Msg::Del);
}

void UI_Settings::DelUserCall(bool bResult, const QString& strInfo) {
    (void)strInfo;  // any refusal tells the user the same
    if (bResult) {
        NowState = UIState::NotLogin;
        Data_Center::Instance().SaveLoginState(false, "", "");
        Notice(Config::G().Localize(txt::YourAccountHasBeen_2));
    } else {
        // NowState and the stored login stay as they were, so the user remains logged in and can
        // try again.
        Notice(Config::G().Localize(txt::TheAccountCouldNot_120));
    }
    RefreshUI();
}

// The two documents of the consent panel

void UI_Settings::Btn_PrivacteCallBack() {
    // Goes through the panel's own button handler, which opens a closed panel on the document
    // alone, without the question.
    if (auto* policy = shell::Panel<UI_privacypolicy_cn>()) policy->BtnPrivate_CallBack();
}

void UI_Settings::Btn_SevericeCallBack() {
    if (auto* policy = shell::Panel<UI_privacypolicy_cn>()) policy->BtnFW_CallBack();
}
