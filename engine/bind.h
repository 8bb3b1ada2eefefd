#pragma once
// One step to make, name and bind a control: the member's own name becomes the object's name
// and the field name under which the script driver and tests reach it, so a name is written
// once.
//
//   REEF_FIELD(Text_Name, kit::Value(row, "rowtitle"));       // a member field
//   auto* add = REEF_NAMED(Btn_Add, kit::TextButton(...));    // a named control, no member
//   REEF_ARRAY(Btn_Discord, MakeButton(...), MakeButton(...)); // a std::array field, as a list
//   REEF_CLICK(add, Btn_AddCallBack);                         // a click runs the handler
//   REEF_CLICK_CLOSE(save, BtnSave_CallBack);                 // ... then closes on success
//
// A click and a call of the handler by name (the driver's `call`) run the same action. A
// handler that returns bool succeeds when it returns true; one that returns nothing always
// succeeds.
#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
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
#define REEF_CLICK(button, handler) ::engine::Wire(this, button, #handler, [this] { handler(); })
#define REEF_CLICK_CLOSE(button, handler)                                       \
    ::engine::Wire(this, button, #handler, [this] {                             \
        if (::engine::Succeeded([this] { return handler(); })) this->CloseUI(); \
    })
