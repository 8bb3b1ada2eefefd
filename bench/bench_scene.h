#pragma once
// A scene for the screen benchmarks: an offscreen QApplication, a store on a preference store
// in a temporary folder holding a generated save record, and "Main Camera/Canvas" at the
// window's size with the bottom menu, whose registry the screens' navigation uses. The
// benchmark adds the panels it measures to canvas before Show().
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdlib>

#include "bench/save_record_generator.h"
#include "engine/find.h"
#include "platform/credential_store.h"
#include "platform/debug_log.h"
#include "platform/pref_store.h"
#include "shell/config.h"
#include "shell/ui_main_menu.h"
#include "store/data_center.h"

inline QApplication& BenchApp() {
    static int argc = 1;
    static char name[] = "screen_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

class BenchScene {
public:
    explicit BenchScene(const SaveRecordShape& shape) : app_(BenchApp()) {
        platform::SetLogSink([](std::string_view) {});
        platform::SetPrefs(platform::OpenPrefStore(dir_.filePath("prefs.sqlite").toStdString()));
        platform::SetCredentials(
            platform::OpenFileCredentialStore(dir_.filePath("cred").toStdString()));
        Data_Center::ResetInstance();
        Config::G().RegConfig();
        ok = Data_Center::Instance().RestoreFromJson(MakeHeavySaveRecordJson(shape));
        canvas.setObjectName("Canvas");
        root_.setObjectName("Main Camera");
        canvas.setParent(&root_);
        root_.resize(420, 860);
        canvas.resize(420, 860);
        new UI_MainMenu(&canvas);
        engine::SetSceneRoot(&root_);
    }
    ~BenchScene() {
        engine::SetSceneRoot(nullptr);
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
        platform::SetLogSink(nullptr);
    }

    // Shows the window once the benchmark's panels are on the canvas (the menu builds its
    // registry at its first showing).
    void Show() {
        root_.show();
        QApplication::processEvents();
    }

    bool ok = false;

private:
    QApplication& app_;
    QTemporaryDir dir_;
    QWidget root_;

public:
    QWidget canvas;
};
