// The script driver and the command-line tools, run as the real binaries: every scenario under
// tests/scenarios, the driver's error exits, and prefs/export/import on a real store.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>
#include <memory>

#include "bench/save_record_generator.h"
#include "tests/app_binary.h"

#ifdef REEF_SERVER_BIN
#include "tests/server_process.h"
#endif

namespace {

using reef_test::RunBinary;
using reef_test::RunResult;

// A file that cannot be opened reads as an empty string, so a caller that must tell the two apart
// checks for that itself.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// ASSERT_TRUE returns from the function it stands in, which is why this one returns void. A failed
// open marks the test as failed, but the caller runs on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Only the eight signature bytes are compared, not the image itself. A shorter file yields fewer
// bytes and so compares unequal.
bool IsPng(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// A folder of its own for each run: the scripts' relative paths land in it, and its data/
// is the data folder. It holds ca.pem, a CA certificate for the ca-file command.
class RunFolder {
public:
    RunFolder() {
        // The certificate is made once per test process, by the first RunFolder, and later ones
        // reuse it. The static QTemporaryDir keeps the generated files until the process ends; as
        // a plain local it would delete them before the copy below.
        static const QString ca = [] {
            static QTemporaryDir certs;
            QProcess::execute("bash",
                              {QString(REEF_SOURCE_DIR) + "/scripts/make-dev-cert", certs.path()});
            return certs.path() + "/ca.pem";
        }();
        // Each run gets a copy and not the shared file, so a test with a server can replace ca.pem
        // without touching other runs.
        QFile::copy(ca, dir_.filePath("ca.pem"));
        QDir(dir_.path()).mkpath("data");
    }
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    QString Data() const { return dir_.filePath("data"); }

private:
    // Its destructor deletes the folder with all it holds, so whatever a run wrote has to be read
    // while the RunFolder is alive.
    QTemporaryDir dir_;
};

// Runs a script text with the given binary. The text is stored as script.txt in the run's folder,
// and the binary is started there, so the relative name on the command line and those inside the
// script resolve to the same place. The data folder outlives the call, so a later command can look
// at the store the script left.
RunResult Script(const QString& binary, const QString& text, RunFolder& folder) {
    WriteFile(folder.File("script.txt"), text.toUtf8());
    return RunBinary(binary, {"--headless", "--script", "script.txt", "--data-dir", folder.Data()},
                     folder.Path());
}

// --- Scenarios: each tests/scenarios/*.txt runs with the driver. Lines starting "#!" say what
// the run must show: "#! panels: test" (run with the test panels), "#! exit: N" (default 0),
// "#! stderr: TEXT" (stderr holds TEXT), "#! file: NAME" (the run made NAME, a PNG when it
// ends in .png), "#! server: [OPTIONS]" (a reefledger-server of its own runs with these
// options; "$SERVER" in the script is its host, and ca.pem its CA). NAME.out beside the
// script is the exact stdout.
struct Scenario {
    QString name;
    QString path;
};

// Collects the scenarios in name order, so that the order of the tests does not depend on how the
// file system lists them. A new .txt file in the folder becomes a test without a change here.
std::vector<Scenario> Scenarios() {
    std::vector<Scenario> found;
    const QDir dir(QString(REEF_SOURCE_DIR) + "/tests/scenarios");
    for (const QString& file : dir.entryList({"*.txt"}, QDir::Files, QDir::Name))
        found.push_back({QFileInfo(file).completeBaseName(), dir.filePath(file)});
    return found;
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Scenario.
// It makes a failure show the scenario's name.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name.toStdString(); }

class ScenarioTest : public ::testing::TestWithParam<Scenario> {};

// Reads all directives first, since they choose the binary, the server and the checks, then does
// one run and compares exit status, stderr, stdout and files with them. The whole text, directives
// included, is passed to the driver.
TEST_P(ScenarioTest, RunsAsItSays) {
    const Scenario& scenario = GetParam();
    const QString text = ReadFile(scenario.path);
    // Stops at an unreadable or empty scenario, which would otherwise run as a script without
    // commands.
    ASSERT_FALSE(text.isEmpty()) << scenario.path.toStdString();
    QString binary = REEF_APP_BIN;
    int exit = 0;
    QStringList stderrParts, files;
    // The optional tells no server directive from one without options: a bare "#! server:" yields
    // an engaged, empty list and still starts a server.
    std::optional<QStringList> serverOptions;
    for (const QString& line : text.split('\n')) {
        if (!line.startsWith("#!")) continue;
        const QString directive = line.mid(2).trimmed();
        const QString key = directive.section(':', 0, 0).trimmed();
        const QString value = directive.section(':', 1).trimmed();
        // A panels line with another value than test matches no branch and ends as an unknown
        // directive, so a misspelling fails the test instead of being passed over.
        if (key == "panels" && value == "test")
            binary = REEF_TEST_APP_BIN;
        else if (key == "exit")
            exit = value.toInt();
        else if (key == "stderr")
            stderrParts.append(value);
        else if (key == "file")
            files.append(value);
        else if (key == "server")
            serverOptions = value.split(' ', Qt::SkipEmptyParts);
        else
            ADD_FAILURE() << "unknown directive " << line.toStdString();
    }
    RunFolder folder;
    QString script = text;
#ifdef REEF_SERVER_BIN
    // A reefledger-server of the run's own; its CA is the run's ca.pem.
    std::unique_ptr<reef_test::ServerProcess> server;
    if (serverOptions) {
        // The pointer is declared outside this block so that the server stays up during the run.
        // It is declared after the folder, so it is destroyed first, while its folder still
        // exists.
        server = std::make_unique<reef_test::ServerProcess>(REEF_SERVER_BIN, folder.Path(),
                                                            *serverOptions);
        ASSERT_TRUE(server->Ready()) << "reefledger-server did not start";
        // QFile::copy does not overwrite, so the default CA has to go before the server's own can
        // take its name.
        QFile::remove(folder.File("ca.pem"));
        QFile::copy(server->CaFile(), folder.File("ca.pem"));
        script.replace("$SERVER", server->Host());
    }
#else
    if (serverOptions) GTEST_SKIP() << "reefledger-server is not built";
#endif
    // The script passed on is the copy with the host filled in; text keeps the placeholder.
    const RunResult run = Script(binary, script, folder);
    EXPECT_EQ(run.exit, exit) << run.err.toStdString();
    for (const QString& part : stderrParts)
        EXPECT_TRUE(run.err.contains(part)) << run.err.toStdString();
    // Dropping the four characters of ".txt" turns a.txt into a.out. Without such a file stdout is
    // not compared, so a scenario can rely on its expect lines and directives alone.
    const QString outPath = scenario.path.chopped(4) + ".out";
    if (QFile::exists(outPath)) EXPECT_EQ(run.out.toStdString(), ReadFile(outPath).toStdString());
    for (const QString& file : files) {
        EXPECT_TRUE(QFile::exists(folder.File(file))) << file.toStdString();
        if (file.endsWith(".png")) EXPECT_TRUE(IsPng(folder.File(file))) << file.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so a-b becomes a_b. Names must also be unique, so two scenario
                             // files may not differ in such characters only.
                             QString name = info.param.name;
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return name.toStdString();
                         });

// --- The driver's failures: the line, the reason, the exit status.
struct Failure {
    const char* script;
    // In the cases below, 2 goes with a line that cannot be carried out as written, such as an
    // unknown command or a reference that names nothing. 1 goes with an expectation that does not
    // hold, a control that is hidden or disabled, a screenshot that cannot be written, or a wait
    // that runs out.
    int exit;
    const char* reason;  // the whole stderr line
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.reason; }

class DriverFailureTest : public ::testing::TestWithParam<Failure> {};

// Splitting stderr into lines makes the reason match a whole line, so a longer or shorter message
// fails, while other lines on stderr are allowed.
TEST_P(DriverFailureTest, StopsAtTheLineWithItsReason) {
    const Failure& f = GetParam();
    RunFolder folder;
    // The app with the test panels runs every case, since many of them refer to UI_TestPanel and
    // the odd controls it was given for this.
    const RunResult run = Script(REEF_TEST_APP_BIN, f.script, folder);
    EXPECT_EQ(run.exit, f.exit) << run.err.toStdString();
    EXPECT_TRUE(run.err.split('\n').contains(f.reason)) << run.err.toStdString();
    // Has an effect for the scripts that end in "print never"; the others print nothing of the
    // kind.
    EXPECT_FALSE(run.out.contains("never")) << "nothing after the failing line runs";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverFailureTest,
    ::testing::Values(
        Failure{"launch\n# fine\n\nfrobnicate now\nprint never", 2,
                "line 4: unknown command frobnicate"},
        Failure{"frame 0", 2, "line 1: frame: N must be a whole number above 0"},
        Failure{"clock 2026-02-30 10:00", 2, "line 1: clock: not a date: 2026-02-30"},
        Failure{"advance 5w", 2, "line 1: advance takes N with a unit: advance 90s, 5m, 2h, 3d"},
        Failure{"launch\ndevice id late", 2, "line 2: device facts are set before launch"},
        Failure{"ca-file missing.pem", 2, "line 1: ca-file: no file missing.pem"},
        Failure{"print \"UI_TestPanel", 2, "line 1: a double quote is not closed"},
        Failure{"print UI_Nothing/Text_Name", 2,
                "line 1: print: no object at UI_Nothing/Text_Name (the canvas has no UI_Nothing)"},
        Failure{"print UI_TestPanel/Text_Twin", 2,
                "line 1: print: no object at UI_TestPanel/Text_Twin (UI_TestPanel has 2 children "
                "named Text_Twin, so Text_Twin names none of them)"},
        Failure{"print UI_TestPanel.Text_Twin", 2,
                "line 1: print: UI_TestPanel has 2 children named Text_Twin and no field of that "
                "name"},
        // A label further down (a sub-panel's, a row's) is not a field of the panel.
        Failure{"print UI_TestPanel.Text_Cost", 2,
                "line 1: print: UI_TestPanel has no field Text_Cost"},
        Failure{"print UI_TestPanel.Missing", 2,
                "line 1: print: UI_TestPanel has no field Missing"},
        Failure{"print UI_TestPanel.ShowList[2]", 2,
                "line 1: print: UI_TestPanel.ShowList has 2 elements, no [2]"},
        Failure{"print UI_TestPanel.nCount[0]", 2,
                "line 1: print: UI_TestPanel.nCount is not a list"},
        Failure{"click UI_TestPanel/Text_Name", 2,
                "line 1: click: UI_TestPanel/Text_Name is not a button"},
        Failure{"keys UI_TestPanel/Text_Name x", 2,
                "line 1: keys: UI_TestPanel/Text_Name is not a text input"},
        Failure{"window 1200", 2, "line 1: window takes a width and a height: window 360 640"},
        Failure{"window 320 480", 2,
                "line 1: window: 320 x 480 is outside 360 x 640 to 10000 x 10000"},
        Failure{"select UI_TestPanel/Drop_Kind 3", 2,
                "line 1: select: UI_TestPanel/Drop_Kind has options 0 to 2, not 3"},
        Failure{"toggle UI_TestPanel/Toggle_Sell maybe", 2,
                "line 1: toggle takes a REF and on or off"},
        Failure{"call UI_TestPanel NoSuchHandler", 2,
                "line 1: call: UI_TestPanel has no handler NoSuchHandler"},
        Failure{"launch\nlaunch", 2, "line 2: the app is launched already"},
        Failure{"expect UI_TestPanel.Text_Name Coral\nprint never", 1,
                "line 1: expect UI_TestPanel.Text_Name: expected \"Coral\", actual \"Reef\""},
        Failure{"expect-shown UI_Hidden", 1, "line 1: expect-shown UI_Hidden: it is hidden"},
        Failure{"expect-hidden UI_TestPanel", 1, "line 1: expect-hidden UI_TestPanel: it is shown"},
        Failure{"click UI_TestPanel/Btn_Hidden", 1,
                "line 1: click: UI_TestPanel/Btn_Hidden is not shown"},
        Failure{"click UI_TestPanel/Btn_Disabled", 1,
                "line 1: click: UI_TestPanel/Btn_Disabled is not enabled"},
        Failure{"screenshot no-such-folder/x.png", 1,
                "line 1: screenshot: cannot write no-such-folder/x.png"},
        Failure{"call UI_TestPanel BtnHang_CallBack\nidle", 1,
                "line 2: idle: still busy after 10 s (1 tasks, 0 transfers in flight)"}));

// A preference store that is not SQLite is moved aside byte for byte, the app begins a new one,
// and the user is told where the old file was kept.
TEST(DriverStoreTest, AStoreThatIsNotSQLiteIsKeptAsideAndTheUserTold) {
    RunFolder folder;
    const QByteArray garbage = "not a database, but somebody's file\n";
    const QString path = folder.Data() + "/prefs.sqlite";
    WriteFile(path, garbage);
    // The script itself checks that the message is up after launch and gone after Ok, so a wrong
    // state there shows as a non-zero exit status.
    const RunResult run = Script(REEF_APP_BIN,
                                 "launch\nexpect-shown UI_Message\nprint UI_Message.Text_Info\n"
                                 "click UI_Message/Card/Btn_Ok\nexpect-hidden UI_Message\n"
                                 "call GameStart btntest_callback\nprefs userdata_1\n",
                                 folder);
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // The message holds the full path, built here from the same data folder string that was passed
    // on the command line.
    EXPECT_TRUE(run.out.contains("The old file was kept at " + path + ".unreadable"))
        << run.out.toStdString();
    QFile kept(path + ".unreadable");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    QFile fresh(path);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    // The length is given because the header ends in a NUL: 15 characters of text and that byte
    // make 16. Without it the expected value would stop at the text.
    EXPECT_EQ(fresh.read(16), QByteArray("SQLite format 3\0", 16));
}

#ifdef REEF_SERVER_BIN
// A quit right after an edit keeps the edit, on a record ten times a heavy user's, whose write
// takes a while: the app waits for the store's writer before it ends. (Few consumables, so that
// their screen opens at once.)
TEST(DriverStoreTest, AQuitRightAfterAnEditKeepsIt) {
    RunFolder folder;
    reef_test::ServerProcess server(REEF_SERVER_BIN, folder.Path(), {});
    ASSERT_TRUE(server.Ready());
    QFile::remove(folder.File("ca.pem"));
    // The app has to trust this server's certificate, so its CA takes the place of the default one
    // before the script names ca.pem.
    QFile::copy(server.CaFile(), folder.File("ca.pem"));
    SaveRecordShape heavy = BenchShape(10);
    heavy.consumables = 5;
    WriteFile(folder.File("heavy.json"), QByteArray::fromStdString(MakeHeavySaveRecordJson(heavy)));
    const QStringList data = {"--data-dir", folder.Data()};
    // The record is imported by a process of its own that has ended before the app opens the same
    // store.
    ASSERT_EQ(
        RunBinary(REEF_APP_BIN, QStringList{"import", "heavy.json"} + data, folder.Path()).exit, 0);
    // No idle stands between the click on Btn_Save and the quit, so the write can still be under
    // way when the app is told to end. Adding one would take away what is tested. The frame after
    // back gives the app a turn to show its question, whose Ok button quits.
    const RunResult run = Script(REEF_APP_BIN,
                                 "server " + server.Host() +
                                     "\nca-file ca.pem\nlaunch\nidle\n"
                                     "click UI_main.Btn_Consume\nclick UI_Consumables.Btn_Add\n"
                                     "type UI_Consumables._EditUI.Input_Name \"Kept at quit\"\n"
                                     "click UI_Consumables._EditUI.Btn_Save\n"
                                     "back\nframe\nclick UI_Message/Card/Btn_Ok\n",
                                 folder);
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // The script has no print line, so this word comes from the quit and shows that the run ended
    // that way and not by reaching the end of the script.
    EXPECT_EQ(run.out, "quit\n");
    // The export runs in a new process, so it can only see what reached the disk, not what the
    // first app held in memory.
    ASSERT_EQ(RunBinary(REEF_APP_BIN, QStringList{"export", "out.json"} + data, folder.Path()).exit,
              0);
    QFile out(folder.File("out.json"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().contains("\"strName\":\"Kept at quit\""));
}
#endif

TEST(DriverUsageTest, BadCommandLinesExitTwo) {
    RunFolder folder;
    // The four cases are --headless without a script, --script without --headless, an unknown
    // option and an unknown command.
    for (const QStringList& args : {QStringList{"--headless"}, QStringList{"--script", "x.txt"},
                                    QStringList{"--frobnicate"}, QStringList{"frobnicate"}}) {
        const RunResult run = RunBinary(REEF_APP_BIN, args, folder.Path());
        EXPECT_EQ(run.exit, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage:")) << run.err.toStdString();
    }
    // The options are well formed here and only the script file is absent; that too exits with 2,
    // but no usage text is asked for.
    const RunResult missing =
        RunBinary(REEF_APP_BIN, {"--headless", "--script", "absent.txt"}, folder.Path());
    EXPECT_EQ(missing.exit, 2);
}

// --- prefs, export and import on the store of a data folder.
class PrefsCommandTest : public ::testing::Test {
protected:
    // Each call is a process of its own on the same data folder, so a value that one call sets and
    // the next one reads has been through the store on disk. The arguments are taken by value
    // because the data folder is appended to them.
    RunResult Tool(QStringList args) {
        args << "--data-dir" << folder.Data();
        return RunBinary(REEF_APP_BIN, args, folder.Path());
    }
    // gtest builds a new fixture for each test, so every test starts with an empty store.
    RunFolder folder;
};

TEST_F(PrefsCommandTest, SetGetListDelete) {
    EXPECT_EQ(Tool({"prefs", "list"}).out, "");
    EXPECT_EQ(Tool({"prefs", "set", "lang", "ChineseSimplified"}).exit, 0);
    // The @ before a name makes set take the value from that file. The value has a line break and
    // the UTF-8 bytes of U+6D77, which the read below expects back unchanged, followed by the one
    // newline that get adds.
    WriteFile(folder.File("value.txt"), "two\nlines \xe6\xb5\xb7");
    EXPECT_EQ(Tool({"prefs", "set", "note", "@value.txt"}).exit, 0);
    EXPECT_EQ(Tool({"prefs", "get", "lang"}).out, "ChineseSimplified\n");
    EXPECT_EQ(Tool({"prefs", "get", "note"}).out, "two\nlines \u6d77\n");
    EXPECT_EQ(Tool({"prefs", "list"}).out, "lang\nnote\n");
    EXPECT_EQ(Tool({"prefs", "delete", "lang"}).exit, 0);
    EXPECT_EQ(Tool({"prefs", "list"}).out, "note\n");

    // A well-formed command that finds no such key or file exits with 1; an unknown subcommand or
    // a missing argument exits with 2. The last list shows that neither kind altered the store.
    const RunResult missing = Tool({"prefs", "get", "lang"});
    EXPECT_EQ(missing.exit, 1);
    EXPECT_TRUE(missing.err.contains("no key lang"));
    EXPECT_EQ(Tool({"prefs", "delete", "lang"}).exit, 1);
    EXPECT_EQ(Tool({"prefs", "set", "x", "@absent.txt"}).exit, 1);
    EXPECT_EQ(Tool({"prefs", "frobnicate"}).exit, 2);
    EXPECT_EQ(Tool({"prefs", "set", "only-key"}).exit, 2);
    EXPECT_EQ(Tool({"prefs", "list"}).out, "note\n") << "failed commands changed nothing";
}

TEST_F(PrefsCommandTest, ExportAndImportTheSaveRecordAsStored) {
    // With no record stored, export has to fail without leaving an empty file behind.
    const RunResult none = Tool({"export", "out.json"});
    EXPECT_EQ(none.exit, 1);
    EXPECT_FALSE(QFile::exists(folder.File("out.json")));

    // Exact bytes, a 64-bit identity and Chinese text included.
    const QByteArray record =
        "{\"nID\":638412345678901234,\"strName\":\"\xe5\xb0\x8f\xe4\xb8\x91\"}";
    // The nID is above 2^53, where a double can hold only some whole numbers: near this value they
    // lie 128 apart. A record read into doubles and written again would come back with other
    // digits.
    WriteFile(folder.File("in.json"), record);
    ASSERT_EQ(Tool({"import", "in.json"}).exit, 0);
    // get ends its output with a newline of its own, while the exported file below has to equal
    // the record with nothing added.
    EXPECT_EQ(Tool({"prefs", "get", "userdata_1"}).out.toUtf8(), record + "\n");
    ASSERT_EQ(Tool({"export", "out.json"}).exit, 0);
    QFile out(folder.File("out.json"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), record);
}

TEST_F(PrefsCommandTest, ImportRefusesWhatIsNotASaveRecordAndKeepsTheOldOne) {
    WriteFile(folder.File("good.json"), "{\"a\":1}");
    ASSERT_EQ(Tool({"import", "good.json"}).exit, 0);
    // The explicit size keeps the two NUL bytes and what follows them; taken as a C string the
    // data would end after "PNG".
    WriteFile(folder.File("binary.dat"), QByteArray("\x89PNG\0\0\xff\xfe", 8));
    WriteFile(folder.File("truncated.json"), "{\"a\":");
    WriteFile(folder.File("list.json"), "[1,2]");
    // Each input fails for another reason: it is not text, it is JSON that breaks off, it is whole
    // JSON but a list and not an object, or there is no such file.
    for (const char* bad : {"binary.dat", "truncated.json", "list.json", "absent.json"}) {
        const RunResult run = Tool({"import", bad});
        EXPECT_EQ(run.exit, 1) << bad;
        EXPECT_FALSE(run.err.isEmpty()) << bad;
    }
    // Read after all four attempts, so one refused import that damaged the stored record would
    // show here.
    EXPECT_EQ(Tool({"prefs", "get", "userdata_1"}).out, "{\"a\":1}\n");
}

}  // namespace

// --- A long list: the driver counts every row and reaches one out of view as a user would,
// by scrolling to it.
TEST(DriverLongListTest, ARowFarDownIsScrolledToAndWorked) {
    RunFolder folder;
    QString consumables;
    for (int i = 0; i < 300; ++i) {
        if (i) consumables += ",";
        // The first arg fills both places marked %1 and the second fills %2, so row 250 gets
        // 638000000000000250 as nID and CreateTime, and the name "item 250". The index thus tells
        // which row the driver really reached.
        consumables += QString(R"({"nID":%1,"CreateTime":%1,"strName":"item %2","nWakeDay":7})")
                           .arg(638'000'000'000'000'000LL + i)
                           .arg(i);
    }
    WriteFile(folder.File("record.json"),
              QString(R"({"NowLanguae":0,"ConsumablesList":[%1]})").arg(consumables).toUtf8());
    const RunResult imported = RunBinary(
        REEF_APP_BIN, {"import", "record.json", "--data-dir", folder.Data()}, folder.Path());
    ASSERT_EQ(imported.exit, 0) << imported.err.toStdString();
    // The server address is a loopback one, so the run does not leave the machine. Row 280 is
    // read, row 250 is clicked and its editor checked by name, and row 3 is read last, which takes
    // the driver from far down the list back to its top.
    const RunResult run = Script(REEF_APP_BIN,
                                 "server 127.0.0.9\n"
                                 "launch\n"
                                 "idle\n"
                                 "call UI_Message CloseUI\n"
                                 "call GameStart CloseUI\n"
                                 "call UI_Consumables OpenUI\n"
                                 "frame\n"
                                 "expect UI_Consumables.ShowList 300\n"
                                 "print UI_Consumables.ShowList[280].Text_Name\n"
                                 "click UI_Consumables.ShowList[250].Btn_Edit\n"
                                 "expect UI_Consumables._EditUI.Input_Name \"item 250\"\n"
                                 "click UI_Consumables._EditUI.Btn_Close\n"
                                 "print UI_Consumables.ShowList[3].Text_Name\n",
                                 folder);
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // The expect lines print nothing when they hold, so stdout has only the two print results.
    EXPECT_EQ(run.out, "item 280\nitem 3\n");
}
