#pragma once
// Running the app's binary from a test: the process's QCoreApplication, and one run of a
// binary with its exit status and output.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace reef_test {

// The test process's QCoreApplication, made on first use.
inline QCoreApplication& TestApp() {
    static int argc = 1;
    static char name[] = "reef_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct RunResult {
    int exit = -1;  // -1: it crashed or did not finish within a minute
    QString out;
    QString err;
};

inline RunResult RunBinary(const QString& binary, const QStringList& args, const QString& cwd) {
    TestApp();
    QProcess process;
    process.setWorkingDirectory(cwd);
    process.start(binary, args);
    RunResult run;
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not finish";
        return run;
    }
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace reef_test
