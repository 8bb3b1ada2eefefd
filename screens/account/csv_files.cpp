/*
 * Writes a record's tables as CSV files and reads a file back as checked UTF-8 text.
 * WriteCsvTables takes the type names from the catalogs, has csv::ExportTables build the tables,
 * then saves them one by one. Both functions report a failure as text: the first as its result,
 * the second through reason, which must not be null.
 */
#include "screens/account/csv_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "screens/dashboard/consumable_days.h"
#include "shell/config.h"
#include "store/csv_tables.h"
#include "store/data_center.h"

namespace account {

namespace {

// The type catalogs' names in English, whatever the interface's language, as the headers are.
std::vector<std::string> English(const std::vector<std::string>& keys) {
    Config::G().RegConfig();
    std::vector<std::string> names;
    for (const std::string& key : keys)
        names.push_back(Config::G()
                            .GetlocalizationString(QString::fromStdString(key), enum_Language::EN)
                            .toStdString());
    return names;
}

}  // namespace

QString WriteCsvTables(const QString& folder, const LocalData& record, std::int64_t now) {
    const Data_Center& catalogs = Data_Center::Instance();
    // The lambda holds now by value, so the days left in all rows count from the same moment.
    const csv::TableNames names{
        English(catalogs.Creature_Type), English(catalogs.EquipMent_Type),
        [now](const Data_Consumables& c) { return consumables::DaysLeft(c, now); }};
    if (!QDir().mkpath(folder)) return "cannot make the folder " + folder;
    for (const csv::TableFile& table : csv::ExportTables(record, names)) {
        const QString path = QDir(folder).filePath(QString::fromStdString(table.name));
        QSaveFile file(path);
        // The first failure ends the export: if the third table fails, the first two are already
        // replaced and the rest are untouched.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(table.text.data(), static_cast<qint64>(table.text.size())) !=
                static_cast<qint64>(table.text.size()) ||
            !file.commit())
            return "cannot write " + path + ": " + file.errorString();
    }
    return {};
}

std::optional<std::string> ReadUtf8File(const QString& path, QString* reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = "cannot read " + path + ": " + file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, so only the error state tells a broken read from a short or
    // empty file.
    if (file.error() != QFileDevice::NoError) {
        *reason = "cannot read " + path + ": " + file.errorString();
        return std::nullopt;
    }
    // decode does its work only when its result becomes a QString; the text is thrown away, but
    // hasError needs that step.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8.decode(bytes));
    // A zero byte is valid UTF-8, so it needs a test of its own.
    if (utf8.hasError() || bytes.contains('\0')) {
        *reason = path + " is not UTF-8 text";
        return std::nullopt;
    }
    return bytes.toStdString();
}

}  // namespace account
