#pragma once
// A small scene for the shell's tests: "Main Camera/Canvas" in an offscreen QApplication, a
// fresh store object on a preference store in a temporary folder, and a fresh localization
// table read from a text the test gives (or from the repository's table).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/find.h"
#include "engine/frame_loop.h"
#include "platform/debug_log.h"
#include "platform/device.h"
#include "platform/pref_store.h"
#include "shell/config.h"
#include "store/data_center.h"

inline QApplication& ShellTestApp() {
    // A test that made its application object first (one that outlives the HTTP client) keeps it.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "shell_test";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// The repository's localization table.
inline QString RepositoryTable() {
    QFile file(QStringLiteral(REEF_SOURCE_DIR "/assets/config/localization.csv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

class ShellScene {
public:
    explicit ShellScene(std::optional<QString> table = RepositoryTable()) {
        ShellTestApp();
        platform::SetPrefs(platform::OpenPrefStore(dir_.filePath("prefs.sqlite").toStdString()));
        platform::SetDevice(platform::DeviceFacts{});
        platform::SetLogSink([this](std::string_view line) { log.emplace_back(line); });
        Data_Center::ResetInstance();
        Config::ResetForTests();
        Config::SetResourceReader([table](const QString& name) -> std::optional<QString> {
            if (name == QStringLiteral("config/localization")) return table;
            return std::nullopt;
        });
        root = std::make_unique<QWidget>();
        root->setObjectName(QStringLiteral("Main Camera"));
        root->resize(420, 860);
        canvas = new QWidget(root.get());
        canvas->setObjectName(QStringLiteral("Canvas"));
        canvas->resize(420, 860);
        engine::SetSceneRoot(root.get());
    }

    ~ShellScene() {
        root.reset();
        engine::SetSceneRoot(nullptr);
        // Run the frame that finishes what the scene left queued, with nothing left to touch.
        engine::FrameLoop::Instance().RunFrame();
        platform::SetLogSink(nullptr);
        Config::ResetForTests();
        Data_Center::ResetInstance();
    }

    // Shows the window and runs one frame: launch.
    void Launch() {
        root->show();
        Frame();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Instance().RunFrame();
    }

    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<QWidget> root;
    QWidget* canvas = nullptr;
    std::vector<std::string> log;

private:
    QTemporaryDir dir_;
};
