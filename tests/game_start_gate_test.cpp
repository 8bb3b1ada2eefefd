// The start-up's version gate and automatic login, with the real shell panels: the three
// version outcomes and their dialogs, the community buttons, and the stored login replayed
// against the real server or a stub answering a precise reply.
#include <gtest/gtest.h>

#include <QFile>

#include "net/request_text.h"
#include "platform/app_actions.h"
#include "platform/credential_store.h"
#include "server/server.h"
#include "shell/config.h"
#include "shell/game_start.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "tests/http_manager_fixture.h"

namespace reef_test {
namespace {

// The dashboard as the start-up sees it: a panel with the first-use flag.
class Dashboard : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(bool bShowPrivacty MEMBER bShowPrivacty)
public:
    explicit Dashboard(QWidget* parent) : UI_Base(parent) {
        setObjectName("UI_main");
        hide();
    }
    // Q_PROPERTY exposes this through Qt's meta-object system, so code that does not know this
    // class can still set it by name.
    bool bShowPrivacty = false;
    // Counts calls to OpenUI, not changes of visibility, so a second opening of a visible
    // dashboard would show up here.
    int opened = 0;
    void OpenUI() override {
        ++opened;
        UI_Base::OpenUI();
    }
};

// An unreadable file gives an empty string. The resource reader then hands on an empty table and
// not std::nullopt.
QString RepositoryTable() {
    QFile file(QStringLiteral(REEF_SOURCE_DIR "/assets/config/localization.csv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Each test first prepares the stored record and whatever answers on the network, then calls
// Launch, then looks at the panels and at the recorded page openings and quits.
class GameStartGateTest : public NetTest {
protected:
    void SetUp() override {
        // Runs first because it installs the memory preference store and the default hosts, which
        // the lines below and the derived fixtures build on or replace.
        NetTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // GoogleTest makes a new fixture object for every test, so dir_ is new too and no
        // credentials pass from one test to the next.
        platform::SetCredentials(
            platform::OpenFileCredentialStore(dir_.filePath("credentials").toStdString()));
        // NetTest::SetUp has already created an instance, before this credential store was
        // installed. Dropping it makes the next Instance() start with the store in place.
        Data_Center::ResetInstance();
        Config::ResetForTests();
        const QString table = RepositoryTable();
        // The table is captured by value because the reader is called long after SetUp has
        // returned. Every other resource name is reported as missing.
        Config::SetResourceReader([table](const QString& name) -> std::optional<QString> {
            if (name == QStringLiteral("config/localization")) return table;
            return std::nullopt;
        });
        // Both hooks capture this fixture, so TearDown has to remove them before the object goes
        // away.
        platform::SetOpenUrlHook([this](const std::string& url) { opened_.push_back(url); });
        platform::SetQuitHook([this] { ++quits_; });
    }

    void TearDown() override {
        // Goes first: it waits for transfers and tasks still under way, and their handlers may
        // still reach the panels that root_ owns.
        NetTest::TearDown();
        root_.reset();
        engine::SetSceneRoot(nullptr);
        // This frame runs only after the scene root is cleared, so it cannot look up a panel that
        // was just deleted.
        engine::FrameLoop::Instance().RunFrame();
        platform::SetOpenUrlHook(nullptr);
        platform::SetQuitHook(nullptr);
        Config::ResetForTests();
        Data_Center::ResetInstance();
    }

    // The saved record the launch finds.
    void StoreAccount(bool loggedIn, const std::string& email, const std::string& password,
                      enum_Language language = enum_Language::EN) {
        // The language is set before SaveLoginState so that the record stored there carries it;
        // the CN launches depend on that. Dropping the instance afterwards makes the launch read
        // everything back from the stores, as a new process would.
        Data_Center& store = Data_Center::Instance();
        store.ChangeLanuage(language, false);
        store.SaveLoginState(loggedIn, email, password);
        Data_Center::ResetInstance();
    }

    // Builds the scene and runs frames until nothing is under way.
    void Launch() {
        // A test may launch more than once. Deleting the old root deletes its panels as well, and
        // the raw pointers are then set anew below.
        root_.reset();
        root_ = std::make_unique<QWidget>();
        root_->setObjectName("Main Camera");
        auto* canvas = new QWidget(root_.get());
        canvas->setObjectName("Canvas");
        start = new GameStart(canvas);
        dashboard = new Dashboard(canvas);
        menu = new UI_MainMenu(canvas);
        menu->hide();
        dialog = new UI_Message(canvas);
        wait = new CountingPanel(canvas);
        wait->setObjectName("UI_Wait");
        wait->hide();
        auto* community = new UI_Base(canvas);  // the panel of the CN community button
        community->setObjectName("UI_Community_cn");
        community->hide();
        // Must come before show(): showing creates the start screen, which looks for its panels
        // then.
        engine::SetSceneRoot(root_.get());
        root_->show();
        // RunIdle tests its condition before it runs any frame, so without this frame it could
        // return at once, with the version check not yet sent.
        engine::FrameLoop::Instance().RunFrame();
        ASSERT_TRUE(RunIdle());
    }

    // A stub on the host of a region.
    std::unique_ptr<StubServer> Stub(int port, std::string body, bool cn = false) {
        auto stub = std::make_unique<StubServer>(
            cn ? NetHosts::Get().cn : NetHosts::Get().en, port, NetHosts::Get().cert,
            [body](const httplib::Request&, httplib::Response& res) {
                // No status is set, so httplib answers 200 and the body alone decides the outcome.
                // Every request to this port gets the same body.
                res.set_content(body, "application/json");
            });
        EXPECT_TRUE(stub->Listening());
        return stub;
    }

    std::string StoredRecord() const { return platform::Prefs().GetString(Data_Center::kSaveKey); }

    void ExpectDialog(const char* key, UI_Base* top) {
        EXPECT_TRUE(dialog->isVisible());
        // The key doubles as the code: "302" is a server reply, "106" a failed transfer and "113"
        // a refused version.
        EXPECT_EQ(dialog->Text_Info->text(), Config::G().LocalizeStored(key));
        EXPECT_FALSE(dialog->Obj_Cancel->isHidden());
        EXPECT_EQ(dialog->TopUI, top);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> root_;
    // The panels belong to root_ through their Qt parents. These pointers hold from Launch until
    // the next Launch or TearDown.
    GameStart* start = nullptr;
    Dashboard* dashboard = nullptr;
    UI_MainMenu* menu = nullptr;
    UI_Message* dialog = nullptr;
    CountingPanel* wait = nullptr;
    std::vector<std::string> opened_;
    int quits_ = 0;
};

// The real server for the accepted version and the stored login.
class GameStartGateServerTest : public GameStartGateTest {
protected:
    // The server and its accounts last for the whole suite, so each test uses an e-mail address of
    // its own.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        reef::server::ServerOptions options;
        options.dataDir = dir->path().toStdString();
        options.bindAddress = NetHosts::Get().real;
        options.tlsCert = NetHosts::Get().cert.certFile;
        options.tlsKey = NetHosts::Get().cert.keyFile;
        server = new reef::server::Server(options);
        // The added text keeps startError non-empty even when Start gives no reason, since SetUp
        // takes an empty string for success.
        if (!server->Start(&startError)) startError += " (server did not start)";
    }
    static void TearDownTestSuite() {
        // The server goes before the directory, because deleting the QTemporaryDir removes the
        // data files it works on.
        server->Stop();
        delete server;
        delete dir;
    }
    void SetUp() override {
        GameStartGateTest::SetUp();
        ASSERT_TRUE(startError.empty()) << startError;
        const NetHosts& hosts = NetHosts::Get();
        // Replaces the stub hosts that NetTest::SetUp chose. Both regions lead to the same server,
        // so the language makes no difference here.
        platform::SetServers({hosts.real, hosts.real, hosts.cert.caFile});
    }

    // An account on the server with a backup saved at saveTime.
    void MakeAccount(const QString& email, const QString& password, const QString& saveTime) {
        HttpManager& http = HttpManager::G();
        int done = 0;
        // A login with an unknown address creates the account. Each success adds 1 and a failure
        // adds 0, so 2 at the end means that login and upload both went through.
        http.LoginCall = [&](bool ok, const QString&) { done += ok; };
        http.SendMsgToServer(net::LoginRequest(email, password), enum_Msg::Login);
        ASSERT_TRUE(RunIdle());
        http.UPLoadCall = [&](bool ok, const QString&) { done += ok; };
        http.PostMsgToServer(net::UploadBody(email, password, "e30=", saveTime), net::kCmdUpload,
                             enum_Msg::UpLoad);
        ASSERT_TRUE(RunIdle());
        ASSERT_EQ(done, 2);
        // The launch that follows gets a new link without these handlers, which refer to a local
        // variable.
        HttpManager::Reset();
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline reef::server::Server* server = nullptr;
    static inline std::string startError;
};

TEST_F(GameStartGateServerTest, AcceptedVersionOpensMenuAndDashboard) {
    Launch();
    EXPECT_TRUE(start->isHidden());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(dashboard->isVisible());
    EXPECT_EQ(dashboard->opened, 1);
    EXPECT_FALSE(dialog->isVisible());
    // One opening and one closing fit the single version check; a login request would add another
    // of each.
    EXPECT_EQ(wait->opened, 1);
    EXPECT_EQ(wait->closed, 1);
    EXPECT_TRUE(Logged("CheckVersion OK"));
    // Not logged in: no login went out.
    EXPECT_FALSE(Logged("Login Result True"));
    EXPECT_FALSE(Logged("Login Result False"));
    // The link logs its request texts and creatRole is the login's path, so this also notices a
    // login that never reported a result.
    EXPECT_FALSE(LoggedContaining("creatRole"));
}

TEST_F(GameStartGateServerTest, StoredLoginBringsTheBackupTime) {
    MakeAccount("auto@example.com", "s3cret pass", "638400000000000007");
    StoreAccount(true, "auto@example.com", "s3cret pass");
    Launch();
    // Doubles of this size are 128 apart, so the final 7 survives only if the time stays an
    // integer all the way.
    EXPECT_EQ(Data_Center::Instance().GetLastSaveTime(), 638400000000000007);
    EXPECT_NE(StoredRecord().find("\"LastSaveTime\":638400000000000007"), std::string::npos);
    EXPECT_TRUE(Data_Center::Instance().IsLogined());
    EXPECT_TRUE(Logged("Login Result True"));
    EXPECT_TRUE(start->isHidden());
    // Only the part before the space is searched for, so the check holds however the space is
    // encoded.
    for (const auto& line : log_) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(GameStartGateServerTest, RefusedStoredLoginLogsOutAndShowsTheCode) {
    MakeAccount("refused@example.com", "right", "1");
    // The account was made with "right", so this login reaches the server and is refused there.
    // Only the login flag may fall; address and password stay stored.
    StoreAccount(true, "refused@example.com", "wrong");
    Launch();
    EXPECT_FALSE(Data_Center::Instance().IsLogined());
    EXPECT_NE(StoredRecord().find("\"IsLogin\":false"), std::string::npos);
    EXPECT_EQ(Data_Center::Instance().GetEmail(), "refused@example.com");
    EXPECT_EQ(Data_Center::Instance().GetPassWorld(), "wrong");
    ExpectDialog("302", nullptr);
    EXPECT_TRUE(Logged("Login Result False"));
    // The version was accepted all the same; the dialog stands over the dashboard.
    EXPECT_TRUE(dashboard->isVisible());
    dialog->BtnOk_CallBack();
    EXPECT_FALSE(dialog->isVisible());
    // Unlike the version dialogs, this one is merely closed by OK: no page opens and nothing
    // quits.
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(quits_, 0);
}

class GameStartGateStubTest : public GameStartGateTest {};

TEST_F(GameStartGateStubTest, RefusedVersionKeepsTheStartScreen) {
    for (enum_Language language : {enum_Language::EN, enum_Language::CN}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Both rounds share one fixture object, so pages opened in the first would otherwise count
        // in the second.
        opened_.clear();
        StoreAccount(false, "", "", language);
        auto stub = Stub(HttpManager::kLogPort, "no", language == enum_Language::CN);
        Launch();
        EXPECT_TRUE(start->isVisible());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(dashboard->opened, 0);
        ExpectDialog("113", start);
        dialog->BtnOk_CallBack();
        // The configured address may or may not end in a slash. With a base of "B" or "B/", EN
        // gives "B/app/" and CN gives "B/app/cn/".
        std::string page = REEF_WEBSITE_URL;
        if (page.back() != '/') page += '/';
        page += language == enum_Language::CN ? "app/cn/" : "app/";
        EXPECT_EQ(opened_, std::vector<std::string>{page});
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(start->isVisible());
        EXPECT_EQ(quits_, 0);
        // The next launch starts from a fresh link and store, as a restart does.
        ASSERT_TRUE(RunIdle());
        HttpManager::Reset();
        Data_Center::ResetInstance();
    }
}

TEST_F(GameStartGateStubTest, RefusedVersionCancelQuits) {
    // The comparison is case-sensitive: "ok" is accepted in the tests below, while "OK" counts as
    // a refusal, not as a failed transfer.
    auto stub = Stub(HttpManager::kLogPort, "OK");
    Launch();
    ExpectDialog("113", start);
    dialog->BtnCancel_CallBack();
    EXPECT_EQ(quits_, 1);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(GameStartGateStubTest, FailedTransferQuitsWithEitherButton) {
    // Nothing listens on this host, so the version check fails as a transfer and gives "106"
    // instead of "113".
    platform::SetServers({NetHosts::Get().none, NetHosts::Get().none, NetHosts::Get().cert.caFile});
    Launch();
    EXPECT_TRUE(start->isVisible());
    ExpectDialog("106", start);
    dialog->BtnOk_CallBack();
    // The hook only counts and the process runs on, which is why the same scene can be used for a
    // second showing.
    EXPECT_EQ(quits_, 1);
    // A second showing of the same dialog: Cancel quits too.
    HttpManager::G().SendCheckVersion();
    ASSERT_TRUE(RunIdle());
    ExpectDialog("106", start);
    dialog->BtnCancel_CallBack();
    EXPECT_EQ(quits_, 2);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(GameStartGateStubTest, StoredLoginReplyThatIsNoNumberMeansNoBackup) {
    // A time other than 0 is stored first, so the 0 expected below must come from the reply and
    // not from a default.
    Data_Center::Instance().SaveUpLoadTime(5);
    StoreAccount(true, "a@b.c", "pw");
    auto version = Stub(HttpManager::kLogPort, "ok");
    // The code "200" makes the login a success although "abc" is no number: the user stays logged
    // in and the time becomes 0.
    auto account = Stub(HttpManager::kAccountPort, R"({"code":"200","data":"abc"})");
    Launch();
    EXPECT_EQ(Data_Center::Instance().GetLastSaveTime(), 0);
    EXPECT_TRUE(Data_Center::Instance().IsLogined());
    // The stored account and password went out unchanged.
    ASSERT_EQ(account->Targets().size(), 1u);
    EXPECT_EQ(account->Targets()[0],
              "/" + net::EncodeRequestQuery(net::LoginRequest("a@b.c", "pw")).toStdString());
}

TEST_F(GameStartGateStubTest, CommunityButtonsFollowTheLanguage) {
    StoreAccount(false, "", "", enum_Language::CN);
    auto version = Stub(HttpManager::kLogPort, "ok", true);
    Launch();
    EXPECT_FALSE(menu->Btn_Discord[0]->isHidden());
    EXPECT_TRUE(menu->Btn_Discord[1]->isHidden());
    Data_Center::Instance().ChangeLanuage(enum_Language::EN, true);
    // The buttons are refreshed explicitly after the language change. Index 0 is the CN button and
    // index 1 the other one.
    menu->RefreshBtnState();
    EXPECT_TRUE(menu->Btn_Discord[0]->isHidden());
    EXPECT_FALSE(menu->Btn_Discord[1]->isHidden());
    menu->Btn_discord_CallBack();
    EXPECT_EQ(opened_, std::vector<std::string>{REEF_DISCORD_URL});
}

}  // namespace
}  // namespace reef_test

#include "game_start_gate_test.moc"
