// The settings screen against a stub account server whose answers a test decides, for what the
// real server never answers or what only the wire shows: replies that are not numbers, the
// address of the reset form as typed and then lower-cased, the upload body, any refused
// deletion, and the password kept out of the save record, the log and the screen.
#include "screens/account/ui_settings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <map>
#include <mutex>

#include "engine/frame_loop.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "platform/credential_store.h"
#include "platform/http.h"
#include "platform/server_settings.h"
#include "screen_test.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/backup_blob.h"
#include "tests/http_manager_fixture.h"

namespace {

using reef_test::NetHosts;
using reef_test::StubServer;

// Drives the settings panel against a stub on the account port. A test sets a reply with Answer,
// presses a button, lets Idle run the exchange to its end, and then checks the notice with
// ExpectNotice, which also presses OK. Checks made before Idle see the state while the request is
// still open.
class SettingsStubTest : public ScreenTest<UI_Settings> {
protected:
    void SetUp() override {
        // An application object that is never destroyed, so that the HTTP client goes first.
        reef_test::NetTestApp();
        ASSERT_TRUE(dir_.isValid());
        // Passwords go to a file in the test's own folder, so no test touches the machine's real
        // credential store.
        platform::SetCredentials(
            platform::OpenFileCredentialStore(dir_.filePath("credentials").toStdString()));
        const NetHosts& hosts = NetHosts::Get();
        ASSERT_FALSE(hosts.cert.caFile.empty());
        platform::SetServers({hosts.en, hosts.cn, hosts.cert.caFile});
        HttpManager::Reset();
        ScreenTest::SetUp();
        ASSERT_TRUE(platform::SetCaFile(hosts.cert.caFile));
        stub_ = std::make_unique<StubServer>(
            hosts.en, HttpManager::kAccountPort, hosts.cert,
            [this](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on the stub server's thread while the test may call Answer, so
                // both take the lock around replies_.
                std::lock_guard lock(mutex_);
                // The path without its leading slash is the key. A command with no reply set gets
                // code 200 with empty data, so a test only sets the answers that matter to it.
                const std::string command = req.path.substr(1);
                const auto found = replies_.find(command);
                res.set_content(
                    found == replies_.end() ? R"({"code":"200","data":""})" : found->second,
                    "application/json");
            });
        ASSERT_TRUE(stub_->Listening());
    }

    // Transfers end before the stub goes. The stub has to be reset here and not left to the
    // destructor: members are destroyed in reverse order, so mutex_ and replies_, which its
    // handler uses, would go before stub_.
    void TearDown() override {
        Idle();
        stub_.reset();
        HttpManager::Reset();
        ScreenTest::TearDown();
        platform::SetServers({});
    }

    void AddPanels(QWidget* canvas) override {
        new UI_MainMenu(canvas);
        message_ = new UI_Message(canvas);
    }

    // The reply stays in force for each later request of the command until another Answer replaces
    // it.
    void Answer(const std::string& command, const std::string& body) {
        std::lock_guard lock(mutex_);
        replies_[command] = body;
    }

    // Runs frames until no transfer or task is left.
    static void Idle() {
        QElapsedTimer waited;
        waited.start();
        // Both counts have to be zero, as a finished transfer can still leave a task to run in a
        // frame. After 10 s the wait records a failure and returns, so a stuck request fails the
        // test instead of hanging it.
        while (platform::Http().InFlight() != 0 ||
               engine::FrameLoop::Instance().PendingTasks() != 0) {
            if (waited.elapsed() > 10'000) {
                ADD_FAILURE() << "still busy after 10 s";
                return;
            }
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            engine::FrameLoop::Instance().RunFrame();
        }
    }

    // The query of the last request of a command, URL-decoded.
    std::string LastQuery(const std::string& command) const {
        // Later matches overwrite earlier ones, so the last request wins; the result is empty when
        // the command was never sent.
        std::string found;
        for (const std::string& target : stub_->Targets()) {
            if (target.rfind("/" + command + "?", 0) != 0) continue;
            // Skips the slash, the command and the question mark, hence the size plus 2. What
            // remains is the whole query, which is the JSON text itself.
            found = QByteArray::fromPercentEncoding(
                        QByteArray::fromStdString(target.substr(command.size() + 2)))
                        .toStdString();
        }
        return found;
    }

    // Returns once the reply has been handled, so the caller can check the panel's state at once.
    void LogIn(const QString& email, const QString& password) {
        panel_->Input_Email->setText(email);
        panel_->Input_Password->setText(password);
        panel_->BtnLogin_CallBack();
        Idle();
    }

    // With okAlone the notice must offer OK only; false expects a Cancel button as well. The
    // closing press of OK runs whatever the notice does on OK, so checks after this call see its
    // effect.
    void ExpectNotice(const char* key, bool okAlone = true) {
        EXPECT_TRUE(message_->isVisible());
        EXPECT_EQ(message_->Text_Info->text(), Config::G().LocalizeStored(key)) << key;
        EXPECT_EQ(message_->Obj_Cancel->isHidden(), okAlone) << key;
        message_->BtnOk_CallBack();
    }

    // The raw text of the save record, for searching what was really written.
    std::string Stored() const { return platform::Prefs().GetString(Data_Center::kSaveKey); }

    QTemporaryDir dir_;
    std::unique_ptr<StubServer> stub_;
    UI_Message* message_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
};

TEST_F(SettingsStubTest, RepliesThatAreNotNumbersMeanNoBackup) {
    // The login's data is the time of the last backup. "abc" does not read as a number and counts
    // as 0, which means no backup, but the login itself still succeeds.
    Answer(net::kCmdLogin, R"({"code":"200","data":"abc"})");
    panel_->OpenUI();
    LogIn("reef@example.com", "pw");
    EXPECT_EQ(panel_->NowState, UIState::Logined);
    EXPECT_EQ(DC().GetLastSaveTime(), 0);
    EXPECT_TRUE(panel_->Obj_DownLoad->isHidden());
    EXPECT_TRUE(panel_->Text_Date->text().isEmpty());

    // A backup whose reply is not a number: the time stored at the attempt is replaced by 0.
    Answer(net::kCmdUpload, R"({"code":"200","data":"12:30"})");
    panel_->BtnUPLoad_CallBack();
    // The upload button only asks; the request starts with this OK.
    message_->BtnOk_CallBack();
    EXPECT_GT(DC().GetLastSaveTime(), 0) << "the attempt's time is stored first";
    Idle();
    // The backup still counts as done: the same notice appears as after a reply with a proper
    // time.
    ExpectNotice("112");
    EXPECT_EQ(DC().GetLastSaveTime(), 0);
    EXPECT_TRUE(panel_->Obj_DownLoad->isHidden());
    EXPECT_TRUE(panel_->Text_Date->text().isEmpty());
    EXPECT_EQ(panel_->NowState, UIState::Logined);
}

TEST_F(SettingsStubTest, TheUploadCarriesTheWholeSaveRecordWithItsOwnBackupTime) {
    panel_->OpenUI();
    LogIn("reef@example.com", "coral 42");
    auto carbon = std::make_shared<Data_Consumables>();
    carbon->strName = "Carbon";
    DC().AddConusemData(carbon);
    // Taken before the press and expected again in the upload body, which works because the test
    // clock stands still. Its time is the 2026/3/10 09:30 shown at the end.
    const std::int64_t now = TickNow();
    Answer(net::kCmdUpload, R"({"code":"200","data":")" + std::to_string(now) + R"("})");
    panel_->BtnUPLoad_CallBack();
    message_->BtnOk_CallBack();
    Idle();
    ExpectNotice("112");

    // Built again after the reply. It equals the blob that was sent because the stub answered with
    // the very time the attempt had stored.
    const std::string blob = DC().GetJsonString();
    EXPECT_EQ(stub_->Bodies().back(),
              net::UploadBody("reef@example.com", "coral 42", QString::fromStdString(blob),
                              QString::number(now))
                  .toStdString());
    // The blob is the save record as stored, the backup's own time and the password-free
    // password field in it.
    EXPECT_EQ(Base64Decode(blob), Stored());
    EXPECT_NE(Stored().find("\"LastSaveTime\":" + std::to_string(now)), std::string::npos);
    // The password travels in the request body beside the blob but must not be inside the record.
    EXPECT_EQ(Stored().find("coral 42"), std::string::npos);
    EXPECT_FALSE(panel_->Obj_DownLoad->isHidden());
    EXPECT_EQ(panel_->Text_Date->text(), "2026/3/10/ 09:30");
}

TEST_F(SettingsStubTest, TheResetFormSendsTheAddressAsTypedThenInLowerCase) {
    panel_->OpenUI();
    panel_->BtnJumpToForGetPassWorld();
    // Mixed case, so that the two requests of this form can be told apart by how they write the
    // address.
    panel_->Input_Forget_Email->setText("Reef@Example.COM");
    panel_->Btn_GetCodeCallBack();
    Idle();
    ExpectNotice("110", false);
    EXPECT_EQ(LastQuery(net::kCmdGetCode), R"({"email":"Reef@Example.COM","Language":"EN" })");

    // A refused code keeps the form and what is typed in it.
    Answer(net::kCmdChangePassword, R"({"code":"304","data":""})");
    panel_->Input_Forget_Code->setText("123456");
    panel_->Input_Forget_PassWorld->setText("new pw");
    panel_->BtnForGetPassWorld();
    Idle();
    // The refusal's code is also the key of the text shown.
    ExpectNotice("304");
    EXPECT_EQ(panel_->NowState, UIState::ForGetPassWorld);
    // Only the request is in lower case; the input keeps the address as typed.
    EXPECT_EQ(panel_->Input_Forget_Email->text(), "Reef@Example.COM");
    EXPECT_EQ(LastQuery(net::kCmdChangePassword),
              std::string(R"({"email":"reef@example.com","verificationCode":"123456", )"
                          R"("passWord":"new pw"})"));

    Answer(net::kCmdChangePassword, R"({"code":"200","data":""})");
    // Pressed again without typing anything, which works only because the refusal left the form
    // filled.
    panel_->BtnForGetPassWorld();
    Idle();
    ExpectNotice("112", false);
    // The OK pressed inside ExpectNotice comes first, and the panel is then back at the login
    // form.
    EXPECT_EQ(panel_->NowState, UIState::NotLogin);
    EXPECT_FALSE(panel_->Obj_Login->isHidden());
}

TEST_F(SettingsStubTest, AnyRefusedDeletionSaysTheDeletionFailed) {
    // Stored before OpenUI, so the panel opens as logged in without a login request.
    DC().SaveLoginState(true, "Reef@Example.com", "pw");
    panel_->OpenUI();
    ASSERT_EQ(panel_->NowState, UIState::Logined);
    // Three different codes lead to the same notice, 120: the panel does not tell one refusal from
    // another.
    for (const char* code : {"302", "106", "999"}) {
        Answer(net::kCmdDelete, std::string(R"({"code":")") + code + R"(","data":""})");
        panel_->BtnDel_CallBack();
        // Read before OK is pressed, while the question is still up; the request goes out only
        // after that OK.
        EXPECT_EQ(message_->Text_Info->text(),
                  Config::G().Localize(txt::DeleteYourAccountYour_119));
        message_->BtnOk_CallBack();
        Idle();
        ExpectNotice("120");
        EXPECT_EQ(panel_->NowState, UIState::Logined) << code;
        // A refused deletion keeps the login, which also lets the next round start without logging
        // in again.
        EXPECT_TRUE(DC().IsLogined()) << code;
    }
    // The stored address goes out in lower case.
    EXPECT_EQ(LastQuery(net::kCmdDelete), R"({"email":"reef@example.com", "passWord":"pw"})");
}

TEST_F(SettingsStubTest, ThePasswordIsHiddenAndNeverStoredOrLogged) {
    EXPECT_EQ(panel_->Input_Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(panel_->Input_Forget_PassWorld->echoMode(), QLineEdit::Password);
    // Quotes, the percent sign, the ampersand and the hash change when they are escaped for JSON
    // or a URL. The searches below therefore look for "w0rd", a part that such escaping leaves
    // alone.
    const QString password = QStringLiteral("Pa$$ \"w0rd\" &%#");
    panel_->OpenUI();
    panel_->Input_Email->setText("reef@example.com");
    panel_->Input_Password->setText(password);
    EXPECT_FALSE(panel_->Input_Password->displayText().contains("w0rd"));
    panel_->BtnLogin_CallBack();
    Idle();
    ASSERT_EQ(panel_->NowState, UIState::Logined);
    // The upload is run too, so that its log lines are among those searched below.
    panel_->BtnUPLoad_CallBack();
    message_->BtnOk_CallBack();
    Idle();
    // Without a kept password the searches below would pass without proving anything, so the test
    // stops here.
    ASSERT_FALSE(DC().GetPassWorld().empty());

    EXPECT_EQ(DC().GetPassWorld(), password.toStdString()) << "kept in the credential store";
    EXPECT_EQ(Stored().find("w0rd"), std::string::npos);
    // Decoded first, since Base64 would hide the text from a plain search.
    EXPECT_EQ(Base64Decode(DC().GetJsonString())->find("w0rd"), std::string::npos);
    for (const std::string& line : scene_->log)
        EXPECT_EQ(line.find("w0rd"), std::string::npos) << line;
}

}  // namespace
