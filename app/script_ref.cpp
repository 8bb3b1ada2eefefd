/*
 * Turns a textual reference into a live object, list or value, and turns these back into text for
 * checks and output. ResolveRef walks the slash-separated path down from the canvas by child name,
 * then passes the rest to ResolveFields, which applies one .name or [index] at a time. Each step
 * replaces the current RefTarget, whose kind decides what may follow: fields need an object, an
 * index needs a list. Along the way walked collects the part already resolved, so an error names
 * the spot where the walk stopped.
 */
#include "app/script_ref.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

#include "engine/behaviour.h"
#include "engine/controls.h"
#include "engine/find.h"

namespace app {

namespace {

// Keeps a value of several lines on one line of output.
QString OneLine(QString text) {
    text.replace('\n', "\\n");
    return text;
}

QString ShownText(const QWidget* w) { return w->isVisible() ? "shown" : "hidden"; }

// A property's value as a reference target: an object pointer stays an object, a list of
// objects a list.
RefTarget FromProperty(const QVariant& v) {
    RefTarget t;
    if (v.metaType() == QMetaType::fromType<QList<QObject*>>()) {
        t.kind = RefTarget::Kind::List;
        const QList<QObject*> elements = v.value<QList<QObject*>>();
        // The lambda holds its own copy of the elements, so the list is a snapshot from the moment
        // the property was read.
        t.list = engine::ListField::Of([elements] { return elements; });
    } else if (v.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        t.kind = RefTarget::Kind::Object;
        // The pointer may be null; ResolveFields then reports the field as empty.
        t.object = v.value<QObject*>();
    } else {
        t.kind = RefTarget::Kind::Value;
        t.value = v;
    }
    return t;
}

// The one direct child of parent named name, or an error that says why there is none.
QObject* OneChild(QObject* parent, const QString& name, const QString& walked, QString* error) {
    // Two children of the same name are refused rather than the first one taken, so a reference
    // cannot quietly mean a different object when the order of children changes.
    const QList<QObject*> children = engine::DirectChildren(parent, name);
    if (children.size() == 1) return children.first();
    *error = children.isEmpty()
                 ? walked + " has no " + name
                 : walked + " has " + QString::number(children.size()) + " children named " + name +
                       ", so " + name + " names none of them";
    return nullptr;
}

// The first match wins, in this order: a component's list, its readable value, its bound object, a
// single child of that name, a declared Qt property, a dynamic property. A child named "text"
// therefore hides the property text.
std::optional<RefTarget> FieldOf(QObject* object, const QString& name, const QString& walked,
                                 QString* error) {
    RefTarget t;
    if (auto* component = qobject_cast<engine::Behaviour*>(object)) {
        if (auto list = component->FindList(name)) {
            t.kind = RefTarget::Kind::List;
            t.list = *list;
            return t;
        }
        if (auto value = component->ReadValue(name)) {
            t.kind = RefTarget::Kind::Value;
            t.value = *value;
            return t;
        }
    }
    const QList<QObject*> children = engine::DirectChildren(object, name);
    QObject* bound = nullptr;
    if (auto* component = qobject_cast<engine::Behaviour*>(object)) {
        // A bound name whose object is null is not an error yet; the search goes on with the
        // children and the properties.
        if (component->BoundNames().contains(name)) bound = component->Field(name);
    }
    if (bound || children.size() == 1) {
        t.object = bound ? bound : children.first();
        return t;
    }
    // Several children matter only when nothing is bound to the name, since a bound object has
    // been returned above.
    if (children.size() > 1) {
        *error = walked + " has " + QString::number(children.size()) + " children named " + name +
                 " and no field of that name";
        return std::nullopt;
    }
    const int index = object->metaObject()->indexOfProperty(name.toUtf8().constData());
    if (index >= 0) return FromProperty(object->metaObject()->property(index).read(object));
    // property returns an invalid value for a name the object does not have, which tells a missing
    // property from an empty one.
    const QVariant dynamic = object->property(name.toUtf8().constData());
    if (dynamic.isValid()) return FromProperty(dynamic);
    *error = walked + " has no field " + name;
    return std::nullopt;
}

}  // namespace

// The path ends at the first dot or bracket: "Menu/List.items[2].text" splits into the path
// "Menu/List" and the rest ".items[2].text". An object whose name contains either character cannot
// be reached by path.
std::optional<RefTarget> ResolveRef(QWidget* canvas, const QString& ref, QString* error) {
    if (!canvas) {
        *error = "there is no scene";
        return std::nullopt;
    }
    qsizetype end = 0;
    while (end < ref.size() && ref[end] != '.' && ref[end] != '[') ++end;
    const QString path = ref.left(end);
    RefTarget target;
    target.object = canvas;
    QString walked;
    // Empty parts are skipped, so leading, trailing and doubled slashes do no harm, and a
    // reference that starts with a dot applies to the canvas itself.
    for (const QString& step : path.split('/', Qt::SkipEmptyParts)) {
        QObject* child =
            OneChild(target.object, step, walked.isEmpty() ? "the canvas" : walked, error);
        // The inner reason is wrapped, so a failure at the second step of A/B/C reads "no object
        // at A/B/C (A has no B)".
        if (!child) {
            *error = "no object at " + path + " (" + *error + ")";
            return std::nullopt;
        }
        target.object = child;
        walked += (walked.isEmpty() ? "" : "/") + step;
    }
    if (walked.isEmpty()) walked = "the canvas";
    // When the path was everything, the rest is empty and ResolveFields returns the object as it
    // is.
    return ResolveFields(target.object, walked, ref.mid(end), error);
}

// For ".items[2].text" the loop runs three times: the field items gives a list, [2] gives its
// third element, and text is looked up on that element. *error is set whenever nothing is
// returned.
std::optional<RefTarget> ResolveFields(QObject* from, const QString& start, const QString& ref,
                                       QString* error) {
    RefTarget target;
    target.object = from;
    QString walked = start;
    qsizetype at = 0;
    while (at < ref.size()) {
        if (ref[at] == '.') {
            qsizetype next = at + 1;
            while (next < ref.size() && ref[next] != '.' && ref[next] != '[') ++next;
            const QString name = ref.mid(at + 1, next - at - 1);
            if (name.isEmpty()) {
                *error = "empty field name after " + walked;
                return std::nullopt;
            }
            if (target.kind != RefTarget::Kind::Object || !target.object) {
                *error = walked + " has no fields (it is " +
                         (target.kind == RefTarget::Kind::List ? "a list" : "a value") + ")";
                return std::nullopt;
            }
            auto field = FieldOf(target.object, name, walked, error);
            if (!field) return std::nullopt;
            target = *field;
            walked += "." + name;
            at = next;
        } else if (ref[at] == '[') {
            const qsizetype close = ref.indexOf(']', at);
            bool ok = false;
            // For "[2]" at position 0, close is 2 and the text between is "2". A missing bracket,
            // an empty pair, a word or a negative number all end as a bad index.
            const int index = close < 0 ? -1 : ref.mid(at + 1, close - at - 1).toInt(&ok);
            if (!ok || index < 0) {
                *error = "bad index in " + ref;
                return std::nullopt;
            }
            if (target.kind != RefTarget::Kind::List) {
                *error = walked + " is not a list";
                return std::nullopt;
            }
            const int size = target.list->size();
            if (index >= size) {
                *error = walked + " has " + QString::number(size) + " elements, no [" +
                         QString::number(index) + "]";
                return std::nullopt;
            }
            // Starts from a fresh target, so nothing of the list is carried over into the element.
            RefTarget element;
            element.object = target.list->at(index);
            target = element;
            walked += "[" + QString::number(index) + "]";
            at = close + 1;
        } else {
            *error = "bad field in " + ref;
            // Reached by text straight after a bracket, as in "[0]x", where only a dot, another
            // bracket or the end may follow.
            return std::nullopt;
        }
        // Also tested after the last step, so a reference that ends at an unset object field or an
        // empty list element is an error and not a null result.
        if (target.kind == RefTarget::Kind::Object && !target.object) {
            *error = walked + " is empty";
            return std::nullopt;
        }
    }
    return target;
}

// The text a script compares with. The tests run from special to general, because the control
// classes are all widgets and would otherwise read just "shown" or "hidden".
QString ObjectText(QObject* object) {
    if (!object) return "(none)";
    if (auto* fill = qobject_cast<engine::ProgressFill*>(object))
        return QString::asprintf("%g", fill->value());
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        // A checkable button reads as its state and not its caption, in the same words the toggle
        // command takes.
        if (button->isCheckable()) return button->isChecked() ? "on" : "off";
        return button->text().isEmpty() ? ShownText(button) : OneLine(button->text());
    }
    // The same number that select takes; -1 means nothing is chosen.
    if (auto* drop = qobject_cast<QComboBox*>(object)) return QString::number(drop->currentIndex());
    // A password input reads as the screen shows it, so that no script output holds a password.
    if (auto* input = qobject_cast<QLineEdit*>(object))
        return OneLine(input->echoMode() == QLineEdit::Normal ? input->text()
                                                              : input->displayText());
    if (auto* edit = qobject_cast<QTextEdit*>(object)) return OneLine(edit->toPlainText());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object)) return OneLine(edit->toPlainText());
    // An empty label reads as its empty text; a picture without text is not a text.
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text().isEmpty() && !label->pixmap().isNull() ? ShownText(label)
                                                                    : OneLine(label->text());
    if (auto* widget = qobject_cast<QWidget*>(object)) return ShownText(widget);
    // Objects that are not widgets read as their name.
    return object->objectName().isEmpty() ? "object" : OneLine(object->objectName());
}

QString ValueText(const RefTarget& target) {
    switch (target.kind) {
        case RefTarget::Kind::Object:
            return ObjectText(target.object);
        case RefTarget::Kind::List:
            // A list reads as its number of elements, so "expect X.items 3" checks the length.
            return QString::number(target.list ? target.list->size() : 0);
        case RefTarget::Kind::Value:
            break;
    }
    const QVariant& v = target.value;
    if (!v.isValid() || v.isNull()) return "(none)";
    const QMetaType type = v.metaType();
    // Tested before the switch because each enum has a type id of its own and would fall to the
    // default case; this way it reads as its number.
    if (type.flags().testFlag(QMetaType::IsEnumeration)) return QString::number(v.toLongLong());
    switch (type.id()) {
        case QMetaType::Bool:
            return v.toBool() ? "true" : "false";
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
            // The character types are here too, so a char 'A' reads "65".
            return QString::number(v.toLongLong());
        case QMetaType::UInt:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UShort:
        case QMetaType::UChar:
            // Kept apart from the signed types: 18446744073709551615 would otherwise come out as
            // -1.
            return QString::number(v.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            // %g keeps six significant digits and drops trailing zeros: 1.0 reads "1" and
            // 0.33333333 reads "0.333333".
            return QString::asprintf("%g", v.toDouble());
        case QMetaType::QStringList:
            return OneLine(v.toStringList().join(", "));
        default:
            // A type that Qt cannot convert to a string reads as empty text.
            return OneLine(v.toString());
    }
}

// Components are tested first, so that they show their own class name and not a general kind.
QString KindName(QObject* object) {
    if (qobject_cast<engine::Behaviour*>(object)) {
        const QString name = QString::fromLatin1(object->metaObject()->className());
        // Cuts the namespace: in "app::Shop" the last colon is at 4, so the name starts at 5.
        // Without a colon lastIndexOf gives -1 and the whole name is kept.
        return name.mid(name.lastIndexOf(':') + 1);
    }
    if (qobject_cast<engine::ProgressFill*>(object)) return "progress";
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->isCheckable() ? "toggle" : "button";
    if (qobject_cast<QComboBox*>(object)) return "drop-down";
    if (qobject_cast<QLineEdit*>(object) || qobject_cast<QTextEdit*>(object) ||
        qobject_cast<QPlainTextEdit*>(object))
        return "input";
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text().isEmpty() && !label->pixmap().isNull() ? "image" : "label";
    if (qobject_cast<QScrollArea*>(object)) return "list";
    return "widget";
}

}  // namespace app
