#pragma once
// One step to make, name and bind a control: the member's own name becomes the object's name
// and the field name under which the script driver and tests reach it, so a name is written
// once.
//
//   REEF_FIELD(Text_Name, kit::Value(row, "rowtitle"));       // a member field
//   auto* add = REEF_NAMED(Btn_Add, kit::TextButton(...));    // a named control, no member
//   REEF_ARRAY(Btn_Discord, MakeButton(...), MakeButton(...)); // a std::array field, as a list
//   REEF_VALUE(nShow_Fish, state_.nShow_Fish);                // a plain value the driver reads
//   REEF_PANEL(_addeditUI, new UI_Creature_Add_edit(this));   // a sub-panel, hidden until opened
//   REEF_ALIAS(UI_AddEditUI, _addeditUI);                     // a second field name, same widget
//   REEF_CLICK(add, Btn_AddCallBack);                         // a click runs the handler
//   REEF_CLICK_CLOSE(save, BtnSave_CallBack);                 // ... then closes on success
//
// A click and a call of the handler by name (the driver's `call`) run the same action. A
// handler that returns bool succeeds when it returns true; one that returns nothing always
// succeeds.
#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/behaviour.h"

namespace engine {

template <class T>
T* Bind(Behaviour* owner, const QString& name, T* object) {
    object->setObjectName(name);
    owner->BindField(name, object);
    return object;
}
template <class T>
T* Bind(Behaviour* owner, const char* name, T* object) {
    return Bind(owner, QString::fromLatin1(name), object);
}

template <class T, std::size_t N>
void BindArray(Behaviour* owner, const char* name, const std::array<T*, N>& objects) {
    owner->BindList(QString::fromLatin1(name),
                    ListField([] { return static_cast<int>(N); },
                              [objects](int i) -> QObject* {
                                  return i >= 0 && i < static_cast<int>(N) ? objects[i] : nullptr;
                              }));
}

// A sub-panel (an editor, a detail panel) bound under its member's name: it keeps its own
// object name, which paths know it by, and stays hidden until it is opened.
template <class T>
T* BindPanel(Behaviour* owner, const char* name, T* panel) {
    owner->BindField(QString::fromLatin1(name), panel);
    panel->hide();
    return panel;
}

// A field name for an object bound under another: the object keeps its name.
template <class T>
T* BindAlias(Behaviour* owner, const char* name, T* object) {
    owner->BindField(QString::fromLatin1(name), object);
    return object;
}

// What a value binding hands the driver: enumerations as their numbers, standard strings as
// texts, everything else as it is.
template <class T>
QVariant ValueOf(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return QVariant::fromValue(static_cast<qint64>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return QString::fromStdString(value);
    } else {
        return QVariant::fromValue(value);
    }
}

// The button runs action when clicked, and a call of handler by name runs it too.
void Wire(Behaviour* owner, QAbstractButton* button, const QString& handler,
          std::function<void()> action);

// Runs a handler and tells whether it succeeded.
template <class F>
bool Succeeded(F&& handler) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
        handler();
        return true;
    } else {
        return static_cast<bool>(handler());
    }
}

}  // namespace engine

#define REEF_NAMED(name, ...) ::engine::Bind(this, #name, __VA_ARGS__)
#define REEF_FIELD(member, ...) (member = ::engine::Bind(this, #member, __VA_ARGS__))
#define REEF_ARRAY(member, ...) (member = {__VA_ARGS__}, ::engine::BindArray(this, #member, member))
#define REEF_VALUE(name, ...) \
    this->BindValue(QStringLiteral(#name), [this] { return ::engine::ValueOf(__VA_ARGS__); })
#define REEF_PANEL(member, ...) (member = ::engine::BindPanel(this, #member, __VA_ARGS__))
#define REEF_ALIAS(name, object) ::engine::BindAlias(this, #name, object)
#define REEF_CLICK(button, handler) ::engine::Wire(this, button, #handler, [this] { handler(); })
#define REEF_CLICK_CLOSE(button, handler)                                       \
    ::engine::Wire(this, button, #handler, [this] {                             \
        if (::engine::Succeeded([this] { return handler(); })) this->CloseUI(); \
    })
