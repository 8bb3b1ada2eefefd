#pragma once
// A reefledger-server process of a test's own on a loopback address of its own, with TLS from a
// CA made for that address; stopped when it goes. For tests that drive the real app binary.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QThread>
#include <string>

#include "tests/stub_server.h"

namespace reef_test {

class ServerProcess {
public:
    // Keeps its data and certificates in dir/server; the CA to trust is CaFile().
    ServerProcess(const QString& binary, const QString& dir, const QStringList& options) {
        host_ = UniqueLoopbackHost(counter_++);
        dataDir_ = dir + "/server";
        QDir(dir).mkpath("server");
        cert_ = MakeDevCert(dataDir_.toStdString(), {host_});
        if (cert_.caFile.empty()) return;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(binary, QStringList{"--data-dir", dataDir_, "--bind", Host(), "--tls-cert",
                                           QString::fromStdString(cert_.certFile), "--tls-key",
                                           QString::fromStdString(cert_.keyFile)} +
                                   options);
        // Ready once the account port takes connections.
        for (int i = 0; i < 100 && process_.state() != QProcess::NotRunning; ++i) {
            QTcpSocket probe;
            probe.connectToHost(Host(), 12342);
            if (probe.waitForConnected(100)) {
                ready_ = true;
                return;
            }
            QThread::msleep(50);
        }
    }
    ~ServerProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished();
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Ready() const { return ready_; }
    QString Host() const { return QString::fromStdString(host_); }
    QString CaFile() const { return QString::fromStdString(cert_.caFile); }
    // The server's data folder (its mail outbox is outbox/ in it).
    QString DataDir() const { return dataDir_; }

private:
    static inline int counter_ = 0;
    std::string host_;
    QString dataDir_;
    DevCert cert_;
    QProcess process_;
    bool ready_ = false;
};

}  // namespace reef_test
