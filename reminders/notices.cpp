/*
 * Turns due items into notices in the user's language and raises the ones due now. RaiseDue drives
 * the rest: it trims the marks, asks DueItems and ToNotify what to raise, fetches the texts once,
 * then shows what NoticeOf builds for each item. It changes the notified map in memory only, so
 * the caller has to store it.
 */
#include "reminders/notices.h"

#include <QString>
#include <algorithm>

#include "platform/debug_log.h"
#include "platform/device.h"
#include "shell/config.h"

namespace reminders {

namespace {

QString Text(const char* key, enum_Language language) {
    return Config::G().GetlocalizationString(QString::fromLatin1(key), language);
}

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

NoticeTexts TextsOf(enum_Language language) {
    return {Text("1300", language),
            Text("1301", language),
            Text("1302", language),
            Text("1303", language),
            Text("1304", language).toStdString(),
            Text("1305", language).toStdString()};
}

platform::Notice NoticeOf(const DueItem& item, const NoticeTexts& texts, bool withActions) {
    platform::Notice notice;
    notice.key = item.Key();
    const QString name = QString::fromStdString(item.name);
    // QString::replace edits in place, so it works on a copy and the template keeps its {0} for
    // the next item.
    notice.title = item.kind == Kind::Maintenance
                       ? QString(texts.maintenance).replace("{0}", name).toStdString()
                       : item.name;
    // 0 days overdue takes dueToday, 1 takes oneDay, and 5 puts "5" in place of {0} in days.
    notice.body = (item.overdueDays == 0 ? texts.dueToday
                   : item.overdueDays == 1
                       ? texts.oneDay
                       : QString(texts.days).replace("{0}", QString::number(item.overdueDays)))
                      .toStdString();
    if (withActions) notice.actions = {{kDoneAction, texts.done}, {kSnoozeAction, texts.snooze}};
    return notice;
}

std::string NameColumn(const DueItem& item) {
    return item.kind == Kind::Maintenance ? std::string("maintenance") : OneLine(item.name);
}

std::string TankColumn(const DueItem& item) {
    return item.kind == Kind::Maintenance ? OneLine(item.name) : std::string();
}

enum_Language NoticeLanguage(const LocalData& data) {
    if (data.NowLanguae != enum_Language::Max) return data.NowLanguae;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // any device language that begins with "Chinese" gives CN.
    return platform::Device().language.rfind("Chinese", 0) == 0 ? enum_Language::CN
                                                                : enum_Language::EN;
}

std::vector<DueItem> RaiseDue(const LocalData& data, std::int64_t now, const Marks& snoozes,
                              Marks& notified, bool withActions) {
    // The caller's snoozes are const, so a copy is trimmed; ended ones stay in the caller's map.
    Marks current = snoozes;
    DropOld(current, notified, now);
    const std::vector<DueItem> raise = ToNotify(DueItems(data, now), current, notified, now);
    const NoticeTexts texts = TextsOf(NoticeLanguage(data));
    for (const DueItem& item : raise) {
        std::string line = "notify: " + NameColumn(item);
        if (item.kind == Kind::Maintenance) line += ' ' + TankColumn(item);
        core::Log(line);
        platform::Notifications().Show(NoticeOf(item, texts, withActions));
        // Stamped with now, so that a later call on the same day with this map skips the item in
        // ToNotify.
        notified[item.Key()] = now;
    }
    return raise;
}

}  // namespace reminders
