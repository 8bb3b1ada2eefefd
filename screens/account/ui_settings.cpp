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
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

bool LanguageIsCn() { return Data_Center::Instance().GetNowLanguage() == enum_Language::CN; }

QString Stored(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Settings::UI_Settings(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
}

void UI_Settings::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* outer = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "403");
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    outer->addWidget(header.bar);

    QScrollArea* scroll = nullptr;
    QWidget* page = kit::Page(this, &scroll);
    outer->addWidget(scroll, 1);
    QVBoxLayout* column = kit::Column(page, kScreenMargin, kGap);
    column->addWidget(BuildLanguage(page));

    QFrame* account = REEF_NAMED(Obj_Account, kit::Card(page));
    QVBoxLayout* accountColumn = kit::Column(account, kCardPadding, kFieldGap);
    accountColumn->addWidget(kit::Caption(account, "406", "section"));
    accountColumn->addWidget(BuildLogin(account));
    accountColumn->addWidget(BuildUser(account));
    accountColumn->addWidget(BuildForget(account));
    column->addWidget(account);

    column->addWidget(BuildCsv(page));
    column->addWidget(BuildChineseNote(page));
    column->addStretch();
}

QWidget* UI_Settings::BuildLanguage(QWidget* page) {
    QFrame* card = REEF_NAMED(Obj_Language, kit::Card(page));
    QVBoxLayout* column = kit::Column(card, kCardPadding, kFieldGap);
    REEF_FIELD(Drop_Language, kit::DropRow(card, "404", column));
    // The names of the languages, each written in its own language.
    Drop_Language->addItem(QStringLiteral("中文"));
    Drop_Language->addItem(QStringLiteral("English"));
    column->addWidget(kit::Caption(card, "405", "hint"));
    auto* row = kit::Row(kInlineGap);
    row->addStretch();
    auto* apply = REEF_NAMED(Btn_Language, kit::TextButton(card, "430", "primary"));
    REEF_CLICK(apply, BtnLanguage_OKCallBack);
    row->addWidget(apply);
    column->addLayout(row);
    return card;
}

QWidget* UI_Settings::BuildLogin(QWidget* parent) {
    REEF_FIELD(Obj_Login, new QWidget(parent));
    QVBoxLayout* column = kit::Column(Obj_Login, 0, kFieldGap);
    column->addWidget(kit::Caption(Obj_Login, "407", "hint"));
    REEF_FIELD(Input_Email, kit::InputField(Obj_Login, "408", InputKind::Email, column));
    REEF_FIELD(Input_Password, kit::InputField(Obj_Login, "409", InputKind::Password, column));
    // Enter in the password logs in, as the button does.
    connect(Input_Password, &QLineEdit::returnPressed, this, &UI_Settings::BtnLogin_CallBack);

    // The consent controls: the toggle and the two documents it agrees to.
    REEF_FIELD(Obj_Privacty, new QWidget(Obj_Login));
    QVBoxLayout* consent = kit::Column(Obj_Privacty, 0, 0);
    REEF_FIELD(Toggle_Privacy, kit::ToggleRow(Obj_Privacty, "470", consent));
    consent->addLayout(DocumentLinks(Obj_Privacty, "Btn_Privacy", "Btn_Service"));
    column->addWidget(Obj_Privacty);

    column->addSpacing(kFieldGap);
    auto* login = REEF_NAMED(Btn_Login, kit::TextButton(Obj_Login, "410", "primary"));
    REEF_CLICK(login, BtnLogin_CallBack);
    column->addWidget(login);
    auto* forgot = REEF_NAMED(Btn_Forget, kit::TextButton(Obj_Login, "411", "link"));
    REEF_CLICK(forgot, BtnJumpToForGetPassWorld);
    column->addWidget(forgot, 0, Qt::AlignLeft);
    return Obj_Login;
}

QWidget* UI_Settings::BuildUser(QWidget* parent) {
    REEF_FIELD(Obj_User, new QWidget(parent));
    QVBoxLayout* column = kit::Column(Obj_User, 0, kFieldGap);
    column->addWidget(kit::Caption(Obj_User, "412", "fieldcaption"));
    REEF_FIELD(Text_Email, kit::WholeText(Obj_User, "fieldvalue"));
    column->addWidget(Text_Email);
    column->addWidget(kit::Caption(Obj_User, "413", "fieldcaption"));
    REEF_FIELD(Text_Date, kit::Value(Obj_User, "fieldvalue"));
    column->addWidget(Text_Date);
    noBackup_ = REEF_NAMED(Text_NoBackup, kit::Caption(Obj_User, "414", "note"));
    column->addWidget(noBackup_);
    column->addWidget(kit::Caption(Obj_User, "426", "hint"));

    auto* upload = REEF_NAMED(Btn_UpLoad, kit::TextButton(Obj_User, "415", "primary"));
    REEF_CLICK(upload, BtnUPLoad_CallBack);
    column->addWidget(upload);
    REEF_FIELD(Obj_DownLoad, kit::TextButton(Obj_User, "416", "secondary"));
    REEF_CLICK(Obj_DownLoad, BtnDownLoad_CallBack);
    column->addWidget(Obj_DownLoad);
    column->addSpacing(kRowGap);
    auto* logout = REEF_NAMED(Btn_LoginOut, kit::TextButton(Obj_User, "417", "secondary"));
    REEF_CLICK(logout, BtnLoginOut_CallBack);
    column->addWidget(logout);
    auto* del = REEF_NAMED(Btn_Del, kit::TextButton(Obj_User, "418", "danger", "delete"));
    REEF_CLICK(del, BtnDel_CallBack);
    column->addWidget(del);
    return Obj_User;
}

QWidget* UI_Settings::BuildForget(QWidget* parent) {
    REEF_FIELD(Obj_ForgetPassWord, new QWidget(parent));
    QVBoxLayout* column = kit::Column(Obj_ForgetPassWord, 0, kFieldGap);
    column->addWidget(kit::Caption(Obj_ForgetPassWord, "419", "section"));
    column->addWidget(kit::Caption(Obj_ForgetPassWord, "427", "hint"));
    REEF_FIELD(Input_Forget_Email,
               kit::InputField(Obj_ForgetPassWord, "408", InputKind::Email, column));
    auto* code = REEF_NAMED(Btn_GetCode, kit::TextButton(Obj_ForgetPassWord, "421", "secondary"));
    REEF_CLICK(code, Btn_GetCodeCallBack);
    column->addWidget(code);
    REEF_FIELD(Input_Forget_Code,
               kit::InputField(Obj_ForgetPassWord, "420", InputKind::Whole, column));
    REEF_FIELD(Input_Forget_PassWorld,
               kit::InputField(Obj_ForgetPassWord, "422", InputKind::Password, column));
    column->addSpacing(kFieldGap);
    auto* confirm = REEF_NAMED(Btn_ForgetOk, kit::TextButton(Obj_ForgetPassWord, "423", "primary"));
    REEF_CLICK(confirm, BtnForGetPassWorld);
    column->addWidget(confirm);
    auto* back = REEF_NAMED(Btn_Return, kit::TextButton(Obj_ForgetPassWord, "424", "link"));
    REEF_CLICK(back, ReturnToLogin);
    column->addWidget(back, 0, Qt::AlignLeft);
    return Obj_ForgetPassWord;
}

QWidget* UI_Settings::BuildChineseNote(QWidget* page) {
    auto* card = kit::Card(page);
    REEF_FIELD(Obj_Cn, card);
    QVBoxLayout* column = kit::Column(card, kCardPadding, kFieldGap);
    column->addWidget(kit::Caption(card, "428", "note"));
    column->addLayout(DocumentLinks(card, "Btn_CnPrivacy", "Btn_CnService"));
    return card;
}

QVBoxLayout* UI_Settings::DocumentLinks(QWidget* parent, const char* privacyName,
                                        const char* serviceName) {
    account::DocumentLinks links = account::MakeDocumentLinks(parent);
    REEF_CLICK(engine::Bind(this, privacyName, links.privacy), Btn_PrivacteCallBack);
    REEF_CLICK(engine::Bind(this, serviceName, links.service), Btn_SevericeCallBack);
    return links.column;
}

void UI_Settings::Awake() {
    nLanguageIndex = account::OptionOfLanguage(Data_Center::Instance().GetNowLanguage());
    engine::SetWithoutNotify(Drop_Language, nLanguageIndex);
    connect(Drop_Language, &QComboBox::currentIndexChanged, this,
            &UI_Settings::Language_ValueChange);
}

void UI_Settings::OpenUI() {
    UI_Base::OpenUI();
    Data_Center& store = Data_Center::Instance();
    strEmail = Stored(store.GetEmail());
    strPassWorld = Stored(store.GetPassWorld());
    Obj_Cn->setVisible(LanguageIsCn());
    RefreshUI();
}

void UI_Settings::RefreshUI() {
    Data_Center& store = Data_Center::Instance();
    ResetConsent();
    Obj_DownLoad->setVisible(account::HasBackup(store.GetLastSaveTime()));
    if (NowState == UIState::NotLogin && store.IsLogined()) NowState = UIState::Logined;

    Obj_Login->setVisible(NowState == UIState::NotLogin);
    Obj_User->setVisible(NowState == UIState::Logined);
    Obj_ForgetPassWord->setVisible(NowState == UIState::ForGetPassWorld);
    switch (NowState) {
        case UIState::NotLogin:
            Input_Email->clear();
            Input_Password->clear();
            break;
        case UIState::Logined: {
            Text_Email->setText(Stored(store.GetEmail()));
            const auto date = account::BackupDate(store.GetLastSaveTime());
            Text_Date->setText(date ? QString::fromStdString(*date) : QString());
            Text_Date->setVisible(date.has_value());
            noBackup_->setVisible(!account::HasBackup(store.GetLastSaveTime()));
            break;
        }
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
    if (UI_Message* message = UI_Message::FromRegistry())
        message->Open(text, nullptr, {}, {}, okAlone);
}

void UI_Settings::Confirm(const QString& text, std::function<void()> pending) {
    if (UI_Message* message = UI_Message::FromRegistry()) message->Open(text, this, pending);
}

// Language

void UI_Settings::Language_ValueChange(int nIndex) { nLanguageIndex = nIndex; }

void UI_Settings::BtnLanguage_OKCallBack() {
    Data_Center::Instance().ChangeLanuage(account::LanguageOfOption(nLanguageIndex), true);
    ShowLanguage();
}

void UI_Settings::ShowLanguage() {
    Config::G().UpdateAllText();
    if (auto* dashboard = shell::Panel<UI_MainUI>()) dashboard->RefreshUI();
    if (UI_MainMenu* menu = UI_MainMenu::instance) menu->RefreshBtnState();
    ResetConsent();
}

// Log in and log out

void UI_Settings::BtnLogin_CallBack() {
    const QString email = Input_Email->text();
    const QString password = Input_Password->text();
    const bool cn = LanguageIsCn();
    if (email.isEmpty() || password.isEmpty()) {
        // The Chinese interface says what is missing; the English one stays silent.
        if (cn) Notice(Config::G().GetlocalizationByCn("401"));
        return;
    }
    if (!CheckIsEmail(email)) {
        Notice(Config::G().Localize("111"));
        return;
    }
    if (cn && !Toggle_Privacy->isChecked()) {
        Notice(Config::G().GetlocalizationByCn("402"));
        return;
    }
    account::Receive(HttpManager::G().LoginCall, this, &UI_Settings::LoginResultCall);
    strEmail = email.toLower();
    strPassWorld = password;
    HttpManager::G().SendMsgToServer(net::LoginRequest(strEmail, password), enum_Msg::Login);
}

void UI_Settings::LoginResultCall(bool bResult, const QString& strInfo) {
    Data_Center& store = Data_Center::Instance();
    if (bResult) {
        NowState = UIState::Logined;
        store.SaveLoginState(true, strEmail.toStdString(), strPassWorld.toStdString());
        store.SaveUpLoadTime(net::ReplyTicks(strInfo));
    } else {
        // The address typed stays as the account's, for the next try; the user is logged out.
        NowState = UIState::NotLogin;
        store.SaveLoginState(false, strEmail.toStdString(), strPassWorld.toStdString());
        Notice(Config::G().Localize(strInfo));
    }
    RefreshUI();
    platform::Log(bResult ? "Login Result True" : "Login Result False");
}

void UI_Settings::BtnLoginOut_CallBack() {
    NowState = UIState::NotLogin;
    Data_Center::Instance().SaveLoginState(false, "", "");
    RefreshUI();
}

// Password reset

void UI_Settings::BtnJumpToForGetPassWorld() {
    NowState = UIState::ForGetPassWorld;
    RefreshUI();
}

void UI_Settings::ReturnToLogin() {
    NowState = UIState::NotLogin;
    RefreshUI();
}

void UI_Settings::Btn_GetCodeCallBack() {
    const QString email = Input_Forget_Email->text();
    if (email.isEmpty()) return;
    account::Receive(HttpManager::G().GetCodeCall, this, &UI_Settings::GetCodeCall);
    const char* language = account::LanguageName(Data_Center::Instance().GetNowLanguage());
    HttpManager::G().SendMsgToServer(net::GetCodeRequest(email, QString::fromLatin1(language)),
                                     enum_Msg::GetCode);
}

void UI_Settings::GetCodeCall(bool bResult, const QString& strInfo) {
    if (bResult) {
        Notice(Config::G().Localize("110"), false);
    } else {
        Notice(Config::G().Localize(strInfo));
    }
}

void UI_Settings::BtnForGetPassWorld() {
    const QString email = Input_Forget_Email->text();
    const QString code = Input_Forget_Code->text();
    const QString password = Input_Forget_PassWorld->text();
    if (email.isEmpty() || code.isEmpty() || password.isEmpty()) return;
    account::Receive(HttpManager::G().ChangePassWorldCall, this, &UI_Settings::ForGetPassWorldCall);
    HttpManager::G().SendMsgToServer(net::ChangePasswordRequest(email.toLower(), code, password),
                                     enum_Msg::ChangePassWorld);
}

void UI_Settings::ForGetPassWorldCall(bool bResult, const QString& strInfo) {
    if (bResult) {
        NowState = UIState::NotLogin;
        Data_Center::Instance().SaveLoginState(false, "", "");
        Notice(Config::G().Localize("112"), false);
    } else {
        NowState = UIState::ForGetPassWorld;
        Notice(Config::G().Localize(strInfo));
    }
    RefreshUI();
}

// Deleting the account

void UI_Settings::BtnDel_CallBack() {
    if (NowState != UIState::Logined) {
        RefreshUI();
        return;
    }
    QPointer<UI_Settings> self(this);
    Confirm(Config::G().Localize("119"), [self] {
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
        Notice(Config::G().Localize("2"));
    } else {
        Notice(Config::G().Localize("120"));
    }
    RefreshUI();
}

// The two documents of the consent panel

void UI_Settings::Btn_PrivacteCallBack() {
    if (auto* policy = shell::Panel<UI_privacypolicy_cn>()) policy->BtnPrivate_CallBack();
}

void UI_Settings::Btn_SevericeCallBack() {
    if (auto* policy = shell::Panel<UI_privacypolicy_cn>()) policy->BtnFW_CallBack();
}
