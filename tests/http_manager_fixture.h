#pragma once
// What the server link's tests share: an offscreen application, the store on a memory
// preference store, a locally made CA trusted for the run, loopback hosts of this process's
// own for both regions, the debug log captured, and frames run until something holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/find.h"
#include "engine/frame_loop.h"
#include "net/busy.h"
#include "net/http_manager.h"
#include "platform/debug_log.h"
#include "platform/http.h"
#include "platform/pref_store.h"
#include "platform/server_settings.h"
#include "shell/ui_base.h"
#include "store/data_center.h"
#include "tests/stub_server.h"

namespace reef_test {

inline QApplication& NetTestApp() {
    static int argc = 1;
    static char name[] = "net_test";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: the process's static objects (the HTTP client among them) go first at
    // exit, while an application object still stands.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Hosts and certificate made once per test program.
struct NetHosts {
    std::string en;     // the international region's stub
    std::string cn;     // the CN region's stub
    std::string real;   // the real server
    std::string real2;  // a second real server with other options
    std::string none;   // nothing listens here
    DevCert cert;

    static const NetHosts& Get() {
        static QTemporaryDir dir;
        static NetHosts hosts = [] {
            NetHosts h;
            h.en = UniqueLoopbackHost(0);
            h.cn = UniqueLoopbackHost(1);
            h.real = UniqueLoopbackHost(2);
            h.real2 = UniqueLoopbackHost(3);
            h.none = UniqueLoopbackHost(4);
            h.cert = MakeDevCert(dir.path().toStdString(), {h.en, h.cn, h.real, h.real2, h.none});
            return h;
        }();
        return hosts;
    }
};

// A busy panel that counts its showings; it listens to the link's busy reports as the shell's
// busy panel does.
class CountingPanel : public UI_Base {
public:
    explicit CountingPanel(QWidget* parent) : UI_Base(parent) {
        net::SetBusyListener(this, [this](bool underWay) {
            if (underWay) {
                OpenUI();
            } else {
                CloseUI();
            }
        });
    }
    ~CountingPanel() override { net::ClearBusyListener(this); }
    int opened = 0;
    int closed = 0;
    void OpenUI() override {
        ++opened;
        UI_Base::OpenUI();
    }
    void CloseUI() override {
        ++closed;
        UI_Base::CloseUI();
    }
};

// "Main Camera/Canvas/UI_Wait", installed as the scene while it lives.
struct BusyScene {
    QWidget root;
    CountingPanel* wait = nullptr;
    BusyScene() {
        root.setObjectName("Main Camera");
        auto* canvas = new QWidget(&root);
        canvas->setObjectName("Canvas");
        wait = new CountingPanel(canvas);
        wait->setObjectName("UI_Wait");
        engine::SetSceneRoot(&root);
    }
    ~BusyScene() { engine::SetSceneRoot(nullptr); }
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetTestApp();
        const NetHosts& hosts = NetHosts::Get();
        ASSERT_FALSE(hosts.cert.caFile.empty()) << "could not make a test certificate";
        platform::SetPrefs(platform::MemoryPrefStore());
        Data_Center::ResetInstance();
        Data_Center::Instance().ChangeLanuage(enum_Language::EN, false);
        HttpManager::Reset();
        platform::SetServers({hosts.en, hosts.cn, hosts.cert.caFile});
        ASSERT_TRUE(platform::SetCaFile(hosts.cert.caFile));
        platform::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }

    void TearDown() override {
        // Lets transfers and tasks still under way end before the next test starts.
        RunUntil([] {
            return platform::Http().InFlight() == 0 &&
                   engine::FrameLoop::Instance().PendingTasks() == 0;
        });
        platform::SetLogSink(nullptr);
        HttpManager::Reset();
    }

    // Runs the event loop and frames until done() holds; false after the time-out.
    static bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            engine::FrameLoop::Instance().RunFrame();
        }
        return true;
    }

    // Runs frames until no transfer or task is left.
    static bool RunIdle() {
        return RunUntil([] {
            return platform::Http().InFlight() == 0 &&
                   engine::FrameLoop::Instance().PendingTasks() == 0;
        });
    }

    bool Logged(const std::string& line) const {
        for (const auto& l : log_)
            if (l == line) return true;
        return false;
    }
    bool LoggedContaining(const std::string& part) const {
        for (const auto& l : log_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> log_;
};

}  // namespace reef_test
