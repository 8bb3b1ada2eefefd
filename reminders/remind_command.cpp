#include "reminders/remind_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

#include "platform/data_folder.h"
#include "platform/debug_log.h"
#include "platform/device.h"
#include "platform/notifier.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "core/tick.h"
#include "reminders/marks.h"
#include "reminders/notices.h"
#include "shell/config.h"
#include "store/data_center.h"

namespace reminders {

namespace {

// How long the command waits for the notification service to take its notices.
constexpr int kSettleMs = 1000;

}  // namespace

int RemindCommand(int argc, char** argv, const std::string& dataDir) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("reefledger");
    QGuiApplication::setDesktopFileName(QStringLiteral("org.reefledger.ReefLedger"));
    if (!dataDir.empty()) platform::SetDataFolder(dataDir);
    platform::SetLogFile(platform::DataPath("debug.log"));
    platform::SetLogToStderr(false);

    const auto prefs = platform::ReadPrefStore(platform::DataPath("prefs.sqlite"));
    auto text = prefs->GetText(Data_Center::kSaveKey);
    if (!text) text = prefs->GetText(Data_Center::kLegacySaveKey);
    // Left to the end of the process: taking a heavy record apart record by record costs more
    // than all the rest of this command.
    LocalData& data = *new LocalData;
    if (text) {
        const ReadResult read = FromJson(*text, data);
        if (!read.ok() && read.status != ReadStatus::Empty) {
            std::fprintf(stderr, "reefledger: the save record cannot be read (%s)\n",
                         read.error.c_str());
            return 1;
        }
    }

    const std::int64_t now = TickNow();
    for (const DueItem& item : DueItems(data, now)) {
        std::printf("%s\t%s\t%d\n", NameColumn(item).c_str(), TankColumn(item).c_str(),
                    item.overdueDays);
    }
    std::fflush(stdout);

    // The notices carry no actions: this command ends right away and may not write the store.
    // Only the device's language matters here (when the record names none).
    platform::DeviceFacts device;
    device.language = platform::LanguageNameOfLocale(QLocale::system().name().toStdString());
    platform::SetDevice(std::move(device));
    Config::G().RegConfig();
    platform::SetNotifications(platform::MakeDesktopNotifier("ReefLedger"));
    const std::string path = NotifiedPath();
    const Marks before = LoadNotified(path);
    Marks notified = before;
    RaiseDue(data, now, LoadSnoozes(*prefs), notified, false);
    if (notified != before && !SaveNotified(path, notified))
        core::Log("Reminders: cannot write " + path);
    platform::Notifications().Settle(kSettleMs);
    platform::SetNotifications(nullptr);
    return 0;
}

}  // namespace reminders
