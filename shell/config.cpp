/*
 * Loads comma-separated tables into maps and answers text lookups from the localization map.
 * ReadTable matches header cells to the row type's properties and passes the rows to a sink,
 * through which LoadConfig fills the map. Lookups read that map, so they give empty text until it
 * is loaded. The single Config and the resource reader are function-local statics, which
 * ResetForTests resets together.
 */
#include "shell/config.h"

#include <memory>

#include "platform/debug_log.h"
#include "platform/resources.h"
#include "store/data_center.h"

namespace {

std::unique_ptr<Config>& Instance() {
    static std::unique_ptr<Config> config;
    return config;
}

// Asks for existence first, so that an absent resource gives nullopt and an empty one gives an
// empty text.
std::optional<QString> ReadBuildResource(const QString& name) {
    const std::string resource = name.toStdString();
    if (!platform::HasResourceText(resource)) return std::nullopt;
    return QString::fromStdString(platform::ResourceText(resource));
}

Config::ResourceReader& Reader() {
    static Config::ResourceReader reader = ReadBuildResource;
    return reader;
}

void Log(const QString& line) { core::Log(line.toStdString()); }

// Rows end at real line breaks, so a table text writes a break as a backslash followed by n; it is
// converted here on lookup.
QString WithLineBreaks(QString text) {
    return text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

}  // namespace

Config& Config::G() {
    auto& config = Instance();
    if (!config) config = std::make_unique<Config>();
    return *config;
}

// Destroys the Config, so a reference taken from G() earlier must not be used again.
void Config::ResetForTests() {
    Instance().reset();
    Reader() = ReadBuildResource;
}

void Config::SetResourceReader(ResourceReader reader) {
    Reader() = reader ? std::move(reader) : ResourceReader(ReadBuildResource);
}

// An empty map counts as not loaded: a load that gave no rows is tried again on the next call.
void Config::RegConfig() {
    if (cfg_Language.empty()) LoadConfig(cfg_Language);
}

void Config::ReadTable(const QMetaObject& rowType, const RowSink& sink) {
    const QString typeName = QString::fromLatin1(rowType.className());
    const QString resource = QStringLiteral("config/") + typeName;
    const std::optional<QString> text = Reader()(resource);
    if (!text) {
        Log(QStringLiteral("LoadConfig: the resource %1 cannot be read").arg(resource));
        return;
    }
    QString body = *text;
    body.remove(QChar('\r'));
    const QStringList lines = body.split(QChar('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) return;

    // The property that each header cell names; the first two cells are titles.
    const QStringList header = lines.front().split(QChar(','));
    // Indexed like the header: for "id,key,EN,CN" entries 2 and 3 hold EN and CN, while 0 and 1
    // stay empty. A cell that names no property leaves its entry empty, and its column is then
    // skipped.
    std::vector<std::optional<QMetaProperty>> columns(header.size());
    for (qsizetype i = 2; i < header.size(); ++i) {
        const int index = rowType.indexOfProperty(header[i].toUtf8().constData());
        if (index >= 0) {
            columns[i] = rowType.property(index);
        } else {
            Log(QStringLiteral("%1中找不到属性:%2").arg(typeName, header[i]));
        }
    }

    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringList cells = lines[n].split(QChar(','));
        // The size test also guards cells[1] below; a first cell of # marks a line to leave out.
        if (cells.size() < 2 || cells[0] == QStringLiteral("#")) continue;
        const QString& key = cells[1];
        Log(key);
        std::vector<std::pair<QMetaProperty, QString>> values;
        // Cells past the header's last cell name nothing and are ignored.
        const qsizetype last = std::min(cells.size(), header.size());
        // A row shorter than the header leaves its remaining properties at the row type's
        // defaults.
        for (qsizetype i = 2; i < last; ++i) {
            if (columns[i]) values.emplace_back(*columns[i], cells[i]);
        }
        // A repeated key reaches the sink again, and LoadConfig's sink then replaces the earlier
        // row.
        sink(key, values);
    }
}

QString Config::GetlocalizationString(const QString& strKey, enum_Language In) const {
    return In == enum_Language::CN ? GetlocalizationByCn(strKey) : GetlocalizationByEn(strKey);
}

QString Config::GetlocalizationByEn(const QString& strIn) const {
    auto it = cfg_Language.find(strIn);
    return it == cfg_Language.end() ? QString() : WithLineBreaks(it->second.EN);
}

QString Config::GetlocalizationByCn(const QString& strIn) const {
    auto it = cfg_Language.find(strIn);
    return it == cfg_Language.end() ? QString() : WithLineBreaks(it->second.CN);
}

QString Config::Localize(TextKey key) const { return LocalizeStored(key.ToString()); }

QString Config::LocalizeStored(const QString& strKey) const {
    return GetlocalizationString(strKey, Data_Center::Instance().GetNowLanguage());
}

void Config::UpdateAllText() {
    if (Trans_Root) ChangeText(Trans_Root);
}

void Config::ChangeText(QWidget* Root) {
    if (!Root) return;
    // A label that localizes itself takes its text again; the table needs to know no more of
    // it than its slot.
    if (Root->inherits("MyText"))
        QMetaObject::invokeMethod(Root, "RefreshUI", Qt::DirectConnection);
    for (QObject* child : Root->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) ChangeText(widget);
    }
}

// Text outside the range of int also gives 0: "12" is 12, while "1.5" and "3000000000" are 0.
int Config::ParseInt(const QString& s) {
    if (s.isEmpty()) return 0;
    bool ok = false;
    const int value = s.toInt(&ok, 10);
    return ok ? value : 0;
}
