/*
 * Loads and stores the two mark maps in the text form of FormatMarks and ParseMarks: snoozes in
 * the preference store, notified days in a file whose path the caller passes in.
 */
#include "reminders/marks.h"

#include <QFile>
#include <QSaveFile>

#include "platform/data_folder.h"

namespace reminders {

Marks LoadSnoozes(const platform::PrefStore& prefs) {
    return ParseMarks(prefs.GetString(kSnoozeKey));
}

void SaveSnoozes(platform::PrefStore& prefs, const Marks& snoozes) {
    prefs.SetString(kSnoozeKey, FormatMarks(snoozes));
    prefs.FlushLater();
}

std::string NotifiedPath() { return platform::DataPath("reminders_notified.txt"); }

Marks LoadNotified(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A file that does not open, as before the first save, counts as no marks.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ParseMarks(file.readAll().toStdString());
}

bool SaveNotified(const std::string& path, const Marks& notified) {
    const std::string text = FormatMarks(notified);
    QSaveFile file(QString::fromStdString(path));
    // Unless the whole text is written and committed, QSaveFile discards its temporary file and
    // the previous marks stay.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        file.commit())
        return true;
    return false;
}

}  // namespace reminders
