#pragma once
// The script driver's references and values. A REF is an object path from the canvas
// ("UI_Creature/Creature_list/Btn_Add") optionally followed by component fields:
// ".ShowList[0].Text_Name", "._infoUI.Text_Cost". Each step of a path is the one direct child
// of that name. A field is a component's bound widget or list, else its one direct child of
// that name, else a property of the object (a list of objects counts as a list). A name that
// matches nothing, or two direct children, is an error that says what was looked for.
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "engine/behaviour.h"

namespace app {

struct RefTarget {
    enum class Kind { Object, List, Value };
    Kind kind = Kind::Object;
    QPointer<QObject> object;               // Kind::Object
    std::optional<engine::ListField> list;  // Kind::List
    QVariant value;                         // Kind::Value
    QWidget* Widget() const { return qobject_cast<QWidget*>(object.data()); }
};

// What REF names, or nothing with the reason in error.
std::optional<RefTarget> ResolveRef(QWidget* canvas, const QString& ref, QString* error);
// What the component fields of a REF (".Text_Name", "._EditUI.Input_Day", "[0]") name from
// an object; walked names that object in the reasons.
std::optional<RefTarget> ResolveFields(QObject* from, const QString& walked, const QString& fields,
                                       QString* error);

// The printed form: texts as they are (a line break as \n), booleans true/false, integers and
// enumerations in decimal, a progress fill's value with %g, a toggle on/off, a drop-down its
// index, a list its number of elements, a component or a widget without text shown/hidden.
QString ValueText(const RefTarget& target);
QString ObjectText(QObject* object);
// A word for the kind of control, for dumps: label, input, toggle, ..., or the component's
// class name.
QString KindName(QObject* object);

}  // namespace app
