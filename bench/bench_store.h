#pragma once
// What the screen benchmarks share: an offscreen application object, and the store on a
// preference file and a credential file of its own with the log silenced and the repository's
// table loaded, holding the save record of a JSON text; all undone when it goes.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "platform/credential_store.h"
#include "platform/debug_log.h"
#include "platform/pref_store.h"
#include "shell/config.h"
#include "store/data_center.h"

inline QApplication& BenchApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

class BenchStore {
public:
    explicit BenchStore(const std::string& json) {
        BenchApp();
        platform::SetLogSink([](std::string_view) {});
        platform::SetPrefs(platform::OpenPrefStore(dir_.filePath("prefs.sqlite").toStdString()));
        platform::SetCredentials(
            platform::OpenFileCredentialStore(dir_.filePath("cred").toStdString()));
        Data_Center::ResetInstance();
        Config::G().RegConfig();
        ok = Data_Center::Instance().RestoreFromJson(json);
    }
    ~BenchStore() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
        platform::SetLogSink(nullptr);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    // The record was restored.
    bool ok = false;

private:
    QTemporaryDir dir_;
};
