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

platform::Notice NoticeOf(const DueItem& item, enum_Language language, bool withActions) {
    platform::Notice notice;
    notice.key = item.Key();
    const QString name = QString::fromStdString(item.name);
    notice.title =
        (item.kind == Kind::Maintenance ? Text("1300", language).replace("{0}", name) : name)
            .toStdString();
    const QString days = QString::number(item.overdueDays);
    const QString body = item.overdueDays == 0   ? Text("1301", language)
                         : item.overdueDays == 1 ? Text("1302", language)
                                                 : Text("1303", language).replace("{0}", days);
    notice.body = body.toStdString();
    if (withActions) {
        notice.actions = {{kDoneAction, Text("1304", language).toStdString()},
                          {kSnoozeAction, Text("1305", language).toStdString()}};
    }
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
    return platform::Device().language.rfind("Chinese", 0) == 0 ? enum_Language::CN
                                                                : enum_Language::EN;
}

std::vector<DueItem> RaiseDue(const LocalData& data, std::int64_t now, const Marks& snoozes,
                              Marks& notified, bool withActions) {
    Marks current = snoozes;
    DropOld(current, notified, now);
    const std::vector<DueItem> raise = ToNotify(DueItems(data, now), current, notified, now);
    const enum_Language language = NoticeLanguage(data);
    for (const DueItem& item : raise) {
        std::string line = "notify: " + NameColumn(item);
        if (item.kind == Kind::Maintenance) line += ' ' + TankColumn(item);
        platform::Log(line);
        platform::Notifications().Show(NoticeOf(item, language, withActions));
        notified[item.Key()] = now;
    }
    return raise;
}

}  // namespace reminders
