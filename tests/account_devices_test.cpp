// The real app on two devices (two data folders) against one real reefledger-server: a backup
// restored on a second device after logging in there, a stored blob that cannot be read, the
// password reset with the code the server mailed, and the consent asked on a first run only.
// Every run's debug log and save record are checked for the passwords.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "tests/server_process.h"

namespace {

// Drives the app's binary as a separate process for each run and judges it by what it leaves
// behind. A Device writes a script into its temporary folder, runs the app headless on its own
// data folder and returns exit code and output. The fixture starts a new server for each test, and
// Start() gives the script lines that point the app at it. State passes between runs through the
// device's data folder and the server alone, so the order of runs inside a test matters. Screen
// expectations sit in the scripts; the C++ side checks the exit code, the printed save records and
// the logs.
QCoreApplication& App() {
    // QCoreApplication keeps using argc and argv for as long as it lives, so they are static like
    // the application itself.
    static int argc = 1;
    static char name[] = "account_devices_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// exit stays -1 when the script could not be written, or when the app did not start, ran out of
// time or crashed. In all of these but the crash, out and err are empty too.
struct AppRun {
    int exit = -1;
    QString out;
    QString err;
};

// A file that cannot be opened reads as an empty string, just like an empty file, so callers
// cannot tell the two apart.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One device: a data folder the app keeps between runs.
class Device {
public:
    // The data folder is a subfolder of root_, which keeps script.txt and record.json, written
    // beside it, out of the folder the app works in.
    explicit Device(const QString& name) : data_(root_.filePath(name)) { QDir().mkpath(data_); }

    // Runs script with the driver on this device's data folder.
    AppRun Script(const QString& script) {
        // QProcess is used here outside any Qt main function, so the application object is made
        // first if no one has made it yet.
        App();
        const QString file = root_.filePath("script.txt");
        // The same script.txt serves every run of the device; opening it with WriteOnly empties
        // it, so nothing of a longer earlier script remains.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return {};
        out.write(script.toUtf8());
        // Closing flushes the buffered text; without it the app could open a script that is still
        // incomplete.
        out.close();
        QProcess process;
        // The arguments go over as a list, with no shell between, so a path with spaces needs no
        // quoting.
        process.start(REEF_APP_BIN, {"--headless", "--script", file, "--data-dir", data_});
        AppRun run;
        // A run gets 60 seconds. After kill() the second wait lets the process really end before
        // the QProcess is destroyed, and the run goes back with exit -1.
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        // exitCode() means something only after a normal exit, so a crash is mapped to -1 and
        // can't pass for a 0.
        run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Scripts go in and output comes back as UTF-8, because the tests compare Chinese texts.
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Puts a save record in place, as the import command does.
    bool Import(const QByteArray& json) {
        const QString file = root_.filePath("record.json");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(json);
        out.close();
        // execute() waits for the process and returns a negative number if it cannot start or
        // crashes, so comparing with 0 covers these cases as well as an import the app itself
        // refuses.
        return QProcess::execute(REEF_APP_BIN, {"import", file, "--data-dir", data_}) == 0;
    }

    // Reads the file at the time of the call, so it has to be called after the runs whose log it
    // should cover.
    QString DebugLog() const { return ReadFile(data_ + "/debug.log"); }

private:
    // Declared before data_, whose initializer uses it. The folder is deleted with the Device, so
    // a device's state lasts exactly as long as the object.
    QTemporaryDir root_;
    QString data_;
};

// gtest builds a new fixture for each test, so each one starts with an empty server folder, and
// accounts made in one test are unknown in the next.
class TwoDevicesTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes gtest skip the test body, which is why the tests use server_
    // without checking it.
    void SetUp() override {
        App();
        ASSERT_TRUE(dir_.isValid());
        server_ =
            std::make_unique<reef_test::ServerProcess>(REEF_SERVER_BIN, dir_.path(), QStringList{});
        ASSERT_TRUE(server_->Ready()) << "reefledger-server did not start";
    }

    // The lines every script starts with: the server and its CA, a fixed clock, the device's
    // language, launch past the version check.
    QString Start(const char* language = "English") const {
        // The three-argument arg() fills all markers in one pass, so a percent sign followed by a
        // digit in the host or the CA path is not taken for a marker. Every run gets the same
        // clock, which the restore test relies on for the backup's date.
        return QString(
                   "clock 2026-03-14 10:30\ndevice language %1\nserver %2\nca-file %3\n"
                   "launch\nidle\nframe\n")
            .arg(language, server_->Host(), server_->CaFile());
    }

    // The six-digit code of the newest mail in the server's outbox.
    QString MailedCode() const {
        const QDir outbox(server_->DataDir() + "/outbox");
        // Sorted by name, so the last entry is the newest mail only as long as the server's file
        // names sort in the order of sending.
        const QStringList mails = outbox.entryList({"*.eml"}, QDir::Files, QDir::Name);
        if (mails.isEmpty()) return {};
        const QString mail = ReadFile(outbox.filePath(mails.last()));
        // An empty line ends a mail's headers; the 4 skips its two CRLF pairs so that the body
        // starts at its first character.
        const QString body = mail.mid(mail.indexOf("\r\n\r\n") + 4);
        // The body is Base64. fromBase64() passes over characters outside the alphabet by default,
        // so line breaks within the body do no harm.
        const QString text = QString::fromUtf8(QByteArray::fromBase64(body.toLatin1()));
        // The lookarounds want exactly six digits in a row: "code 123456." gives 123456, while
        // 1234567 gives nothing. No match returns an empty string, which the caller's check of the
        // length catches.
        return QRegularExpression(R"((?<!\d)\d{6}(?!\d))").match(text).captured(0);
    }

    // Stores a blob as the account's backup, straight through the server's upload request.
    void UploadRawBackup(const std::string& email, const std::string& password,
                         const std::string& blob) {
        httplib::SSLClient client(server_->Host().toStdString(), 12342);
        // The server's certificate is checked against its own CA file; if that fails there is no
        // reply at all, and the first ASSERT below reports it.
        client.set_ca_cert_path(server_->CaFile().toStdString().c_str());
        client.enable_server_certificate_verification(true);
        // The values are put between the quotes without JSON escaping, so callers must pass text
        // free of quotes, backslashes and control characters.
        const std::string body = "{\"email\":\"" + email + "\",\"passWord\":\"" + password +
                                 "\",\"data\":\"" + blob +
                                 "\",\"saveTime\":\"639090810000000000\"}";
        const auto reply = client.Post("/saveData", body, "application/json");
        // Must come before reply is dereferenced. A failed ASSERT leaves only this helper, and the
        // calling test runs on.
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200);
        // The HTTP status alone does not settle it: the JSON body carries a code of its own, and
        // that has to say 200 as well.
        ASSERT_NE(reply->body.find("\"code\":\"200\""), std::string::npos) << reply->body;
    }

    // EXPECT instead of ASSERT, so that one call reports the log, the output and the error stream
    // even if the first already holds the secret.
    static void ExpectNoSecret(const Device& device, const AppRun& run, const QString& secret) {
        EXPECT_FALSE(device.DebugLog().contains(secret)) << secret.toStdString();
        EXPECT_FALSE(run.out.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(run.err.contains(secret)) << secret.toStdString();
    }

    // Declared before server_, so that on destruction the server object goes first and its folder
    // is removed after it.
    QTemporaryDir dir_;
    std::unique_ptr<reef_test::ServerProcess> server_;
};

// A first device in Chinese with seven months of records; a fresh second device in English.
const char kRecord[] =
    R"({"NowLanguae":1,"bValidData":true,"FirstLoginTime":638906000000000000,)"
    R"("CreatureList":[{"nID":638910000000000001,"CreateTime":638910000000000000,)"
    R"("strName":"公子小丑","nType":0,"nPrice":38}],)"
    R"("EquipMentList":[{"nID":638910000000000002,"CreateTime":638910000000000000,)"
    R"("strName":"蛋白分离器","nType":6,"nPrice":390}],)"
    R"("ConsumablesList":[{"nID":639080000000000000,"CreateTime":639080000000000000,)"
    R"("strName":"活性炭","strHeight":"250 ml","strNote":"","nWakeDay":30}]})";

TEST_F(TwoDevicesTest, ABackupIsRestoredWholeOnASecondDeviceAfterLoggingInThere) {
    Device first("first");
    ASSERT_TRUE(first.Import(kRecord));
    const AppRun backup = first.Script(Start("ChineseSimplified") +
                                       "click UI_main.Btn_Setting\n"
                                       "type UI_Settings.Input_Email Reef@Example.com\n"
                                       "type UI_Settings.Input_Password \"coral reef 42\"\n"
                                       "toggle UI_Settings.Toggle_Privacy on\n"
                                       "click UI_Settings.Btn_Login\n"
                                       "idle\n"
                                       "click UI_Settings.Btn_UpLoad\n"
                                       "click UI_Message.Btn_Ok\n"
                                       "idle\n"
                                       "expect UI_Message.Text_Info 操作成功！\n"
                                       "prefs userdata_1\n");
    ASSERT_EQ(backup.exit, 0) << backup.err.toStdString();
    // The script has a single prefs line, so the trimmed output is the record itself, ready to be
    // compared with the second device's.
    const QString backedUp = backup.out.trimmed();
    // Makes sure the record holds the imported data; otherwise two equally empty records would
    // satisfy the comparison at the end.
    ASSERT_TRUE(backedUp.contains("\"strName\":\"活性炭\"")) << backedUp.toStdString();

    // Nothing is imported here, so whatever the script finds on this device came from the server.
    Device second("second");
    // The expected values come from earlier steps: the date is Start()'s clock at the upload, the
    // count 1 is the record's only creature, and $390 is the price of its only piece of equipment.
    const AppRun restore =
        second.Script(Start() +
                      "click UI_main.Btn_Setting\n"
                      "type UI_Settings.Input_Email reef@example.com\n"
                      "type UI_Settings.Input_Password \"coral reef 42\"\n"
                      "click UI_Settings.Btn_Login\n"
                      "idle\n"
                      "expect UI_Settings.Text_Date \"2026/3/14/ 10:30\"\n"
                      "click UI_Settings.Obj_DownLoad\n"
                      "click UI_Message.Btn_Ok\n"
                      "idle\n"
                      // The restored record's language holds from here on; this device has not been
                      // asked for consent in Chinese yet, so the dashboard's refresh asks.
                      "expect UI_Message.Text_Info 备份已恢复。\n"
                      "click UI_Message.Btn_Ok\n"
                      "expect-shown UI_privacypolicy_cn\n"
                      "click UI_privacypolicy_cn.Btn_Agree\n"
                      "expect UI_Settings/Header/Text_Title 设置\n"
                      "expect-shown UI_MainMenu.Btn_Discord[0]\n"
                      "expect UI_Settings.NowState 1\n"
                      "prefs userdata_1\n"
                      "click UI_Settings.Btn_Close\n"
                      "expect UI_main.Text_CreatureCnt 1\n"
                      "expect UI_main.Text_EquipCost $390\n"
                      "expect UI_main.ShowList[0].Text_ConsumeName 活性炭\n");
    ASSERT_EQ(restore.exit, 0) << restore.err.toStdString();
    // Field for field, the account fields and the backup time included.
    EXPECT_EQ(restore.out.trimmed(), backedUp);

    ExpectNoSecret(first, backup, "coral reef 42");
    ExpectNoSecret(second, restore, "coral reef 42");
}

// Each round prints the record before and after the attempted restore and compares the two, so the
// test does not depend on how the app writes its fields.
TEST_F(TwoDevicesTest, ABackupThatCannotBeReadLeavesTheSaveRecordAsItWas) {
    Device device("device");
    ASSERT_TRUE(device.Import(kRecord));
    // The login is kept in the device's data folder; the scripts in the loop never type the
    // password again.
    const AppRun login = device.Script(Start() +
                                       "click UI_main.Btn_Setting\n"
                                       "type UI_Settings.Input_Email reef@example.com\n"
                                       "type UI_Settings.Input_Password pw\n"
                                       "toggle UI_Settings.Toggle_Privacy on\n"
                                       "click UI_Settings.Btn_Login\n"
                                       "idle\n"
                                       "expect UI_Settings.NowState 1\n");
    ASSERT_EQ(login.exit, 0) << login.err.toStdString();

    // Not Base64; Base64 of a text that is not JSON; of JSON that is not a save record.
    for (const char* blob : {"not a backup %%", "bm90IGEgcmVjb3Jk", "WzEsMiwzXQ=="}) {
        // Has to run before the launch below, with the address and password of the login above, so
        // that the app meets this round's blob.
        UploadRawBackup("reef@example.com", "pw", blob);
        // The start-up logs in again and learns the backup's time, so the restore button shows.
        const AppRun restore = device.Script(Start() +
                                             "click UI_main.Btn_Setting\n"
                                             "prefs userdata_1\n"
                                             "click UI_Settings.Obj_DownLoad\n"
                                             "click UI_Message.Btn_Ok\n"
                                             "idle\n"
                                             "expect UI_Message.Text_Info "
                                             "备份无法读取，未恢复任何内容，本机记录保持不变。\n"
                                             "expect-hidden UI_Message.Obj_Cancel\n"
                                             "click UI_Message.Btn_Ok\n"
                                             "expect UI_Settings.NowState 1\n"
                                             "prefs userdata_1\n");
        ASSERT_EQ(restore.exit, 0) << blob << "\n" << restore.err.toStdString();
        // Two prefs lines print one record each: records[0] from before the restore, records[1]
        // from after it. The size is asserted first because the lines below index into the list.
        const QStringList records = restore.out.trimmed().split('\n');
        ASSERT_EQ(records.size(), 2) << restore.out.toStdString();
        EXPECT_EQ(records[0], records[1]) << blob;
        // Equal records could both be empty; the name from kRecord shows that the imported data is
        // still there.
        EXPECT_TRUE(records[1].contains("活性炭")) << blob;
    }
}

// The server is new, so the login with the old password comes first: it gives the address an
// account whose password can then be reset.
TEST_F(TwoDevicesTest, ThePasswordIsResetWithTheMailedCode) {
    Device device("device");
    const AppRun asked = device.Script(Start() +
                                       "click UI_main.Btn_Setting\n"
                                       "type UI_Settings.Input_Email reef@example.com\n"
                                       "type UI_Settings.Input_Password \"old password\"\n"
                                       "click UI_Settings.Btn_Login\n"
                                       "idle\n"
                                       "click UI_Settings.Btn_LoginOut\n"
                                       "click UI_Settings.Btn_Forget\n"
                                       "type UI_Settings.Input_Forget_Email Reef@Example.com\n"
                                       "click UI_Settings.Btn_GetCode\n"
                                       "idle\n"
                                       "expect UI_Message.Text_Info \"A verification code has "
                                       "been sent to your e-mail.\"\n");
    ASSERT_EQ(asked.exit, 0) << asked.err.toStdString();
    // Read between the two runs, because the second script is built around the code.
    const QString code = MailedCode();
    // An empty string means no mail or no code in it; stopping here avoids a second run that would
    // fail for a less obvious reason.
    ASSERT_EQ(code.size(), 6);

    // A new process, so the reset gets the code only from what is typed. The script then tries
    // both passwords: the old one must be refused before the new one brings NowState from 0 to 1.
    const AppRun reset =
        device.Script(Start() +
                      "click UI_main.Btn_Setting\n"
                      "click UI_Settings.Btn_Forget\n"
                      "type UI_Settings.Input_Forget_Email Reef@Example.com\n"
                      "type UI_Settings.Input_Forget_Code " +
                      code +
                      "\n"
                      "type UI_Settings.Input_Forget_PassWorld \"new password\"\n"
                      "click UI_Settings.Btn_ForgetOk\n"
                      "idle\n"
                      "expect UI_Message.Text_Info Done!\n"
                      "expect-shown UI_Message.Obj_Cancel\n"
                      "click UI_Message.Btn_Ok\n"
                      "expect UI_Settings.NowState 0\n"
                      "type UI_Settings.Input_Email reef@example.com\n"
                      "type UI_Settings.Input_Password \"old password\"\n"
                      "click UI_Settings.Btn_Login\n"
                      "idle\n"
                      "expect UI_Message.Text_Info \"Wrong e-mail address or password.\"\n"
                      "click UI_Message.Btn_Ok\n"
                      "type UI_Settings.Input_Email reef@example.com\n"
                      "type UI_Settings.Input_Password \"new password\"\n"
                      "click UI_Settings.Btn_Login\n"
                      "idle\n"
                      "expect UI_Settings.NowState 1\n"
                      "prefs userdata_1\n");
    ASSERT_EQ(reset.exit, 0) << reset.err.toStdString();
    // The code counts as a secret like the passwords. Both runs are over by now, so the log is
    // read in its final state.
    for (const QString& secret : {QString("old password"), QString("new password"), code}) {
        ExpectNoSecret(device, asked, secret);
        ExpectNoSecret(device, reset, secret);
    }
}

// Both runs use the same data folder, so the second passes only if the agreement given in the
// first was saved there.
TEST_F(TwoDevicesTest, ConsentIsAskedOnAFirstRunInChineseOnly) {
    Device device("device");
    const AppRun first = device.Script(Start("ChineseSimplified") +
                                       "expect-shown UI_privacypolicy_cn\n"
                                       "click UI_privacypolicy_cn.Btn_Agree\n");
    // Fatal, because the second run proves nothing unless the consent was shown and agreed to in
    // this one.
    ASSERT_EQ(first.exit, 0) << first.err.toStdString();
    const AppRun second = device.Script(Start("ChineseSimplified") +
                                        "expect-shown UI_main\n"
                                        "expect-hidden UI_privacypolicy_cn\n");
    EXPECT_EQ(second.exit, 0) << second.err.toStdString();
}

}  // namespace
