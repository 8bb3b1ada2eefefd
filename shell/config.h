#pragma once
// The localization table and its lookups. The table is the text resource "config/" followed by
// the row type's name; its header names the row type's properties from the third cell on.
#include <QMetaObject>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "records/enums.h"
#include "shell/text_keys.h"

// One row of the localization table. Either text may be absent (empty).
struct localization {
    Q_GADGET
    Q_PROPERTY(QString EN MEMBER EN)
    Q_PROPERTY(QString CN MEMBER CN)
public:
    QString EN;
    QString CN;
};

class Config {
public:
    // The one Config of the scene.
    static Config& G();
    // Tests start from a fresh Config (empty table, no Trans_Root, the real resources).
    static void ResetForTests();

    // Where resource texts come from; the default reads the build's resources. Tests install
    // their own table text. A reader answers nullopt for a resource that does not exist.
    using ResourceReader = std::function<std::optional<QString>(const QString& name)>;
    static void SetResourceReader(ResourceReader reader);

    std::map<QString, localization> cfg_Language;
    // The root of the label tree refreshed after a language change; may be empty.
    QPointer<QWidget> Trans_Root;

    // Loads the table unless it already holds a row.
    void RegConfig();

    // The generic loader: Row names the resource by its class name and supplies the
    // properties that the header's cells name.
    template <class Row>
    void LoadConfig(std::map<QString, Row>& dic) {
        ReadTable(Row::staticMetaObject,
                  [&dic](const QString& key,
                         const std::vector<std::pair<QMetaProperty, QString>>& cells) {
                      Row row;
                      for (const auto& [property, text] : cells) property.writeOnGadget(&row, text);
                      dic[key] = std::move(row);
                  });
    }

    QString GetlocalizationString(const QString& strKey, enum_Language In) const;
    QString GetlocalizationByEn(const QString& strIn) const;
    QString GetlocalizationByCn(const QString& strIn) const;
    // The text of key in the current language (Data_Center's GetNowLanguage).
    QString Localize(TextKey key) const;
    // The same for a key that arrives at run time: a record type's name key, a server's
    // refusal code, a notice's key. Empty when the table lacks it.
    QString LocalizeStored(const QString& strKey) const;

    void UpdateAllText();
    // Depth first over Root and all its descendants, hidden ones included: every MyText
    // refreshes its text.
    static void ChangeText(QWidget* Root);

    // 0 for an absent, empty or non-numeric text, otherwise its decimal value.
    static int ParseInt(const QString& s);

private:
    using RowSink = std::function<void(
        const QString& key, const std::vector<std::pair<QMetaProperty, QString>>& cells)>;
    static void ReadTable(const QMetaObject& rowType, const RowSink& sink);
};
