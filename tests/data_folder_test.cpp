// The app on its data folder, run as the real binaries: a folder that cannot be written still
// shows the whole record and says why nothing is saved; a second copy, and the commands that
// change the store, leave a folder alone while the app is open on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "bench/save_record_generator.h"
#include "records/stored_form.h"
#include "tests/app_binary.h"
#include "tests/server_process.h"

namespace {

using reef_test::RunResult;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record of 3,000 consumables and a few of everything else.
QByteArray ConsumablesRecord() {
    SaveRecordShape shape;
    shape.creatures = 5;
    shape.equipment = 5;
    shape.tanks = 1;
    shape.testsPerTank = 5;
    shape.placementsPerTank = 2;
    shape.maintenanceEntries = 5;
    shape.consumables = 3000;
    LocalData record = MakeHeavySaveRecord(shape);
    record.IsLogin = false;
    record.NowLanguae = enum_Language::EN;
    return QByteArray::fromStdString(ToJson(record));
}

// A folder with a store that holds the record, made by the app's own import.
class Folder {
public:
    Folder() {
        QDir(dir_.path()).mkpath("data");
        WriteFile(dir_.filePath("record.json"), ConsumablesRecord());
    }
    bool Import() {
        return reef_test::RunBinary(
                   REEF_APP_BIN, {"--data-dir", Data(), "import", File("record.json")}, dir_.path())
                   .exit == 0;
    }
    QString Path() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    QString Data() const { return dir_.filePath("data"); }

private:
    QTemporaryDir dir_;
};

// Runs a shell line in a user and mount namespace of its own, where it may mount: a read-only
// or full folder without touching the machine's. Nothing when the system allows no such
// namespace.
std::optional<RunResult> InNamespace(const QString& line, const QString& cwd) {
    if (reef_test::RunBinary("unshare", {"-Urm", "true"}, cwd).exit != 0) return std::nullopt;
    return reef_test::RunBinary("unshare", {"-Urm", "sh", "-ec", line}, cwd);
}

QString Quoted(const QString& text) { return "'" + QString(text).replace("'", "'\\''") + "'"; }

struct Unwritable {
    const char* name;
    const char* mount;  // shell lines that make the data folder DATA unwritable
    const char* told;
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class UnwritableFolderTest : public ::testing::TestWithParam<Unwritable> {};

// Before: the store was not read at all, the record showed empty and the only message was about
// disk space after a change. Now the record is whole and the reason is told at once.
TEST_P(UnwritableFolderTest, ShowsTheWholeRecordAndSaysWhyNothingIsSaved) {
    Folder folder;
    ASSERT_TRUE(folder.Import());
    reef_test::ServerProcess server(REEF_SERVER_BIN, folder.Path(), {});
    ASSERT_TRUE(server.Ready());
    WriteFile(folder.File("script.txt"),
              ("server " + server.Host() + "\nca-file " + server.CaFile() +
               "\nlaunch\nidle\n"
               "print UI_Message.Text_Info\n"
               "click UI_Message.Btn_Ok\n"
               "click UI_main.Btn_Consume\n"
               "print UI_Consumables.ShowList\n")
                  .toUtf8());
    QString mount = GetParam().mount;
    mount.replace("DATA", Quoted(folder.Data()));
    const auto run =
        InNamespace(mount + "\nexec " + Quoted(REEF_APP_BIN) +
                        " --headless --script script.txt --data-dir " + Quoted(folder.Data()),
                    folder.Path());
    if (!run) GTEST_SKIP() << "no user namespaces here";
    ASSERT_EQ(run->exit, 0) << run->err.toStdString();
    const QStringList lines = run->out.split('\n');
    ASSERT_GE(lines.size(), 2) << run->out.toStdString();
    QString told = GetParam().told;
    told.replace("DATA", folder.Data());
    EXPECT_EQ(lines[0], told);
    EXPECT_EQ(lines[1], "3000");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(
        Unwritable{"ReadOnly", "mount --bind DATA DATA\nmount -o remount,bind,ro DATA",
                   "Your records are shown but changes cannot be saved: the folder DATA is "
                   "read-only. Changes made now are lost when ReefLedger closes. Make the folder "
                   "writable and start ReefLedger again to save."},
        Unwritable{"Full",
                   "mkdir full\nmount -t tmpfs -o size=4m tmpfs full\ncp -a DATA/. full/\n"
                   "mount --bind full DATA\n"
                   "dd if=/dev/zero of=DATA/filler bs=64k 2>/dev/null || true",
                   "Your records are shown but changes cannot be saved: the disk that holds DATA "
                   "is full. Changes made now are lost when ReefLedger closes. Free some space "
                   "and start ReefLedger again to save."}),
    [](const auto& info) { return std::string(info.param.name); });

// The first copy: the desktop window on the offscreen platform, until the test ends it.
class FirstCopy {
public:
    explicit FirstCopy(const QString& data) : log_(data + "/debug.log") {
        reef_test::TestApp();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(REEF_APP_BIN, {"--data-dir", data});
        process_.waitForStarted();
        // Open once it has read the store, which it does holding the folder's lock.
        for (int i = 0; i < 200 && process_.state() != QProcess::NotRunning; ++i) {
            if (ReadFile(log_).contains("LoadSaveData ok")) return;
            QThread::msleep(50);
        }
    }
    ~FirstCopy() {
        process_.kill();
        process_.waitForFinished();
    }
    bool Running() const { return process_.state() == QProcess::Running; }

private:
    QString log_;
    QProcess process_;
};

// Before: both copies wrote the whole record, and the later write dropped the other's edit. Now
// whatever would write while the window is open refuses before it opens the store, and what
// only reads goes on.
TEST(OneAppPerFolderTest, WritersRefuseWhileTheAppIsOpenAndReadersGoOn) {
    Folder folder;
    ASSERT_TRUE(folder.Import());
    const QString store = folder.Data() + "/prefs.sqlite";
    WriteFile(folder.File("script.txt"), "launch\nprefs userdata_1\n");
    {
        FirstCopy first(folder.Data());
        ASSERT_TRUE(first.Running());
        const QByteArray before = ReadFile(store);
        const QString told = "reefledger: the app is open on this data folder (" + folder.Data() +
                             "): close it, then try again\n";
        const QStringList refused[] = {
            {"--headless", "--script", "script.txt"},
            {"prefs", "set", "userdata_1", "{}"},
            {"prefs", "delete", "userdata_1"},
            {"import", folder.File("record.json")},
        };
        for (const QStringList& args : refused) {
            const RunResult run = reef_test::RunBinary(
                REEF_APP_BIN, QStringList{"--data-dir", folder.Data()} << args, folder.Path());
            EXPECT_EQ(run.exit, 1) << args.join(' ').toStdString();
            EXPECT_TRUE(run.err.endsWith(told)) << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
        }
        EXPECT_EQ(ReadFile(store), before);

        const RunResult list = reef_test::RunBinary(
            REEF_APP_BIN, {"--data-dir", folder.Data(), "prefs", "list"}, folder.Path());
        EXPECT_EQ(list.exit, 0) << list.err.toStdString();
        EXPECT_TRUE(list.out.split('\n').contains("userdata_1")) << list.out.toStdString();
        const RunResult exported = reef_test::RunBinary(
            REEF_APP_BIN, {"--data-dir", folder.Data(), "export", folder.File("out.json")},
            folder.Path());
        EXPECT_EQ(exported.exit, 0) << exported.err.toStdString();
        EXPECT_EQ(ReadFile(folder.File("out.json")), ReadFile(folder.File("record.json")));
        EXPECT_TRUE(first.Running());
    }
    // The lock goes with the process, even one that was killed.
    const RunResult set = reef_test::RunBinary(
        REEF_APP_BIN, {"--data-dir", folder.Data(), "prefs", "set", "k", "v"}, folder.Path());
    EXPECT_EQ(set.exit, 0) << set.err.toStdString();
}

}  // namespace
