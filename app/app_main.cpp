#include "app/app_main.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "app/app_options.h"
#include "app/csv_commands.h"
#include "app/open_elsewhere.h"
#include "app/prefs_commands.h"
#include "app/scene.h"
#include "app/script_driver.h"
#include "core/clock.h"
#include "engine/back_key.h"
#include "engine/frame_loop.h"
#include "platform/credential_store.h"
#include "platform/data_folder.h"
#include "platform/debug_log.h"
#include "platform/device.h"
#include "platform/folder_lock.h"
#include "platform/http.h"
#include "platform/launch_warm_up.h"
#include "platform/notifier.h"
#include "platform/pref_store.h"
#include "platform/server_settings.h"
#include "reminders/remind_command.h"

namespace app {

namespace {

void InstallDataFolderAndLog(const AppOptions& options, bool logToStderr) {
    if (!options.dataDir.empty()) platform::SetDataFolder(options.dataDir);
    platform::SetLogFile(platform::DataPath("debug.log"));
    platform::SetLogToStderr(logToStderr);
}

// The commands that change the store; they wait for no open app but refuse while one runs.
bool ChangesStore(const AppOptions& options) {
    if (options.mode == AppOptions::Mode::Import || options.mode == AppOptions::Mode::ImportCsv)
        return true;
    const QString verb = options.commandArgs.value(0);
    return options.mode == AppOptions::Mode::Prefs && (verb == "set" || verb == "delete");
}

void SayOpenElsewhere(const QString& folder) {
    std::fprintf(stderr,
                 "reefledger: the app is open on this data folder (%s): close it, then try again\n",
                 folder.toUtf8().constData());
}

int RunCommandLineTool(int argc, char** argv, const AppOptions& options) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("reefledger");
    InstallDataFolderAndLog(options, true);
    std::unique_ptr<platform::FolderLock> lock;
    if (ChangesStore(options)) {
        lock = std::make_unique<platform::FolderLock>(platform::DataFolder());
        if (!lock->Usable()) {
            SayOpenElsewhere(QString::fromStdString(platform::DataFolder()));
            return 1;
        }
    }
    auto store = platform::OpenPrefStore(platform::DataPath("prefs.sqlite"));
    switch (options.mode) {
        case AppOptions::Mode::Prefs:
            return PrefsCommand(*store, options.commandArgs);
        case AppOptions::Mode::Export:
            return ExportCommand(*store, options.commandArgs);
        case AppOptions::Mode::ExportCsv:
            return ExportCsvCommand(*store, options.commandArgs);
        case AppOptions::Mode::ImportCsv:
            return ImportCsvCommand(*store, options.commandArgs);
        default:
            return ImportCommand(*store, options.commandArgs);
    }
}

// The look: the theme when the build carries one, a face that has the Chinese glyphs, and the
// colour emoji face for the glyphs it lacks (a name with a fish in it).
void InstallLook(QApplication& application) {
    QFile theme(":/theme.qss");
    if (theme.open(QIODevice::ReadOnly))
        application.setStyleSheet(QString::fromUtf8(theme.readAll()));
    QFont::insertSubstitution("Noto Sans CJK SC", "Noto Color Emoji");
    QFont font = application.font();
    font.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    application.setFont(font);
}

// Services every run needs before the scene is built. False when the command line names a CA
// file without a certificate.
bool InstallServices(const AppOptions& options) {
    platform::SetPrefs(platform::OpenPrefStore(platform::DataPath("prefs.sqlite")));
    // A --data-dir installation keeps its keyring entries apart from the others'.
    const std::string scope =
        options.dataDir.empty()
            ? std::string()
            : QFileInfo(QString::fromStdString(options.dataDir)).absoluteFilePath().toStdString();
    // The keyring is first asked when the password is: a launch that is not logged in shows
    // its first frame without waiting for it.
    platform::SetCredentials(platform::OpenOnFirstUse([scope] {
        return platform::OpenSystemCredentialStore(platform::DataPath("credentials"), scope);
    }));
    platform::DeviceFacts facts = platform::ReadSystemDevice();
    if (options.headless) {
        const platform::DeviceFacts headless;
        facts.language = headless.language;
        facts.uniqueId = headless.uniqueId;
        facts.model = headless.model;
    }
    platform::SetDevice(std::move(facts));
    platform::SetHttp(platform::MakeSystemHttpClient());
    platform::SetNotifications(platform::MakeDesktopNotifier("ReefLedger"));
    platform::ServerSettings servers;
    servers.hostEn = servers.hostCn = options.server;
    servers.caFile = options.caFile;
    platform::SetServers(servers);
    if (!options.caFile.empty() && !platform::SetCaFile(options.caFile)) {
        std::fprintf(stderr, "reefledger: no certificate in the CA file %s\n",
                     options.caFile.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunApp(int argc, char** argv, PanelMaker panels) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("reefledger %s\n", REEF_VERSION_TEXT);
        return 0;
    }
    std::string error;
    const auto options = ParseOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "reefledger: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Reads the store without opening it for writing: the app may hold it meanwhile.
    if (options->mode == AppOptions::Mode::Remind)
        return reminders::RemindCommand(argc, argv, options->dataDir);
    if (options->mode != AppOptions::Mode::Window && options->mode != AppOptions::Mode::Script)
        return RunCommandLineTool(argc, argv, *options);

    if (options->headless) {
        // Offscreen drawing needs no display; without one the keyring is not autolaunched.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
    }
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName("reefledger");
    // The desktop matches the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.reefledger.ReefLedger"));
    InstallDataFolderAndLog(*options, options->headless);
    // A second copy on the folder leaves the store alone: the first one's edits would be lost.
    const QString folder = QString::fromStdString(platform::DataFolder());
    platform::FolderLock lock(folder.toStdString());
    if (!lock.Usable()) {
        SayOpenElsewhere(folder);
        if (options->mode == AppOptions::Mode::Window) {
            AskToRaise(folder);
            QMessageBox::information(nullptr, QStringLiteral("ReefLedger"),
                                     OpenElsewhereText(folder));
        }
        return 1;
    }
    const platform::LaunchWarmUp warmUp;
    // A headless run's clock stands still between the script's clock commands.
    std::shared_ptr<core::FixedClock> fixedClock;
    if (options->headless) {
        const auto system = core::SystemClock();
        fixedClock = std::make_shared<core::FixedClock>(system->LocalNow(), system->UtcNow());
        core::SetClock(fixedClock);
    }
    if (!InstallServices(*options)) return 2;
    InstallLook(application);

    int status = 0;
    if (options->mode == AppOptions::Mode::Script) {
        ScriptDriver driver(fixedClock, panels);
        status = driver.RunFile(QString::fromStdString(options->script));
    } else {
        Scene scene = BuildScene(panels, PanelsMade::OnFirstUse);
        std::unique_ptr<QWidget> window(scene.root);
        engine::BackKeyFilter backKey;
        application.installEventFilter(&backKey);
        RaiseListener raiser(folder, window.get());
        window->resize(kWindowWidth, kWindowHeight);
        window->show();
        engine::FrameLoop::Instance().StartTimer(60);
        status = application.exec();
        engine::FrameLoop::Instance().StopTimer();
        engine::FrameLoop::Instance().CancelPending();
    }
    // Panels go before the services they may use while being destroyed.
    platform::SetHttp(nullptr);
    platform::SetNotifications(nullptr);
    // Saves are stored on the preference store's writer thread: the last edit reaches the disk
    // before the app ends.
    platform::Prefs().Flush();
    return status;
}

}  // namespace app
