// export-csv and import-csv on the store of a data folder, run as the real binary: the files
// written, the counts printed, a bad row that leaves the store as it was, and the refusal while
// the app is open on the folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "core/tick.h"
#include "records/stored_form.h"
#include "tests/app_binary.h"

namespace {

using reef_test::RunResult;

// Each test gets a fresh temporary folder whose store is filled by the binary's own import
// command, so the tests start from data the app itself wrote. They then look only at exit codes,
// printed text and files.
class CsvCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        reef_test::TestApp();
        LocalData record;
        for (const char* name : {"Main", "主缸"}) {
            auto tank = std::make_shared<Data_Aquarium>();
            tank->strName = name;
            record.AquariumList.push_back(tank);
        }
        auto test = std::make_shared<Data_CustomNode>();
        test->CreateTime = TicksFromDate(2026, 1, 10, 8, 0);
        // Slot 2 is the NO3 column. VaidList is left as constructed, and the export then writes
        // the other eight slots as 0 instead of leaving them blank.
        test->DataList[2] = 12.5f;
        record.AquariumList[0]->ValueList.push_back(test);
        Write("record.json", ToJson(record));
        // A fatal failure here keeps the test body from running, so no test works on an empty
        // store.
        ASSERT_EQ(Tool({"import", "record.json"}).exit, 0);
    }

    // Takes the arguments by value, since it appends the data folder to its own copy. The tests
    // pass relative names such as out/csv, which count on the run's folder being the one Write and
    // Read use.
    RunResult Tool(QStringList args) {
        args << "--data-dir" << Data();
        return reef_test::RunBinary(REEF_APP_BIN, args, dir.path());
    }
    QString Data() const { return dir.filePath("data"); }
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with the failure
    // recorded. The file closes on return, so its bytes are written out before the next Tool call
    // reads them.
    void Write(const QString& name, const std::string& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    // A file that cannot be opened reads as empty, so a missing export shows up as a failed
    // comparison.
    QByteArray Read(const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Stored() { return Tool({"prefs", "get", "userdata_1"}).out; }

    QTemporaryDir dir;
};

TEST_F(CsvCommandTest, ExportsTheTablesAndImportsNewTestsOnly) {
    ASSERT_EQ(Tool({"export-csv", "out/csv"}).exit, 0);
    for (const char* name : {"water-tests.csv", "livestock.csv", "equipment.csv", "maintenance.csv",
                             "consumables.csv"})
        EXPECT_TRUE(Read(QString("out/csv/") + name).startsWith("\xEF\xBB\xBF")) << name;
    const QByteArray tests = Read("out/csv/water-tests.csv");
    // The second tank has no tests and so gets no row.
    EXPECT_EQ(tests,
              "\xEF\xBB\xBFtank,date,NH3,NO2,NO3,PO4,KH,Mg,Ca,K,PH\r\n"
              "Main,2026-01-10 08:00,0,0,12.5,0,0,0,0,0,0\r\n");

    // Its own tests come back as duplicates; new rows are added to the tanks of their names.
    const RunResult again = Tool({"import-csv", "out/csv/water-tests.csv"});
    EXPECT_EQ(again.exit, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, "0 added, 1 skipped\n");
    // Semicolons separate the fields here, so 8,2 is the single value 8.2. The second row falls on
    // the minute of Main's own test and is the one skipped. The third has no time and is stored at
    // 00:00, its KH of -2 becomes 0.01, and its empty Ca stays unmeasured.
    Write("notebook.csv",
          "Tank;Date;KH;Ca\n主缸;2026-01-11 09:15;8,2;420\n"
          "Main;2026-01-10 08:00;7;400\nMain;2026-01-12;-2;\n");
    const RunResult added = Tool({"import-csv", "notebook.csv"});
    EXPECT_EQ(added.exit, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, "2 added, 1 skipped\n");
    ASSERT_EQ(Tool({"export-csv", "out/csv"}).exit, 0);
    EXPECT_EQ(Read("out/csv/water-tests.csv"),
              "\xEF\xBB\xBFtank,date,NH3,NO2,NO3,PO4,KH,Mg,Ca,K,PH\r\n"
              "Main,2026-01-10 08:00,0,0,12.5,0,0,0,0,0,0\r\n"
              "Main,2026-01-12 00:00,,,,,0.01,,,,\r\n"
              "主缸,2026-01-11 09:15,,,,,8.2,,420,,\r\n");
}

// The good row stands before the bad one, so an import that stored rows while reading would leave
// it behind and change the stored text.
TEST_F(CsvCommandTest, ABadRowStopsTheImportAndLeavesTheStoreAsItWas) {
    const QString before = Stored();
    Write("bad.csv", "tank,date,NO3\nMain,2026-01-11 08:00,5\nNowhere,2026-01-12 08:00,5\n");
    const RunResult bad = Tool({"import-csv", "bad.csv"});
    EXPECT_EQ(bad.exit, 1);
    EXPECT_EQ(bad.err, "line 3: no tank named \"Nowhere\"\n");
    EXPECT_EQ(bad.out, "");
    const RunResult absent = Tool({"import-csv", "absent.csv"});
    EXPECT_EQ(absent.exit, 1);
    EXPECT_TRUE(absent.err.contains("cannot read")) << absent.err.toStdString();
    // A missing argument exits with 2, apart from the 1 of an import that was tried and failed.
    EXPECT_EQ(Tool({"import-csv"}).exit, 2);
    EXPECT_EQ(Stored(), before);
}

TEST_F(CsvCommandTest, TheImportWaitsForTheAppToClose) {
    Write("new.csv", "tank,date,NO3\nMain,2026-01-11 08:00,5\n");
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(dir.path());
    app.start(REEF_APP_BIN, {"--data-dir", Data()});
    ASSERT_TRUE(app.waitForStarted());
    // The lock file names its holder while one holds it.
    const QString lock = Data() + "/app.lock";
    // Waits at most 200 times 50 ms, ten seconds. QFileInfo caches what it reads, so a new one is
    // made for each look; its size is 0 both for an absent file and for an empty one.
    for (int i = 0; i < 200 && QFileInfo(lock).size() == 0; ++i) QThread::msleep(50);
    ASSERT_GT(QFileInfo(lock).size(), 0);
    const RunResult refused = Tool({"import-csv", "new.csv"});
    EXPECT_EQ(refused.exit, 1);
    EXPECT_TRUE(refused.err.contains("the app is open on this data folder"))
        << refused.err.toStdString();

    // A copy that ended without a word leaves its lock behind; the import takes it over.
    app.kill();
    // Without this wait the killed process could still hold the lock when the import starts.
    app.waitForFinished();
    const RunResult after = Tool({"import-csv", "new.csv"});
    EXPECT_EQ(after.exit, 0) << after.err.toStdString();
    // One added and none skipped also shows that the refused run stored nothing: its row would now
    // count as a duplicate.
    EXPECT_EQ(after.out, "1 added, 0 skipped\n");
}

}  // namespace
