#pragma once
// A sub-panel that a registered panel binds under a field name: the tank screen holds its
// own detail panels and note editors, which the creature and equipment panels reach when they
// run inside it. Null while there is no such panel or field.
#include <QObject>
#include <QVariant>

#include "shell/navigation.h"

namespace kit {

template <class T>
T* PanelPart(enum_UI owner, const char* field) {
    UI_Base* panel = shell::Panel(owner);
    if (!panel) return nullptr;
    return qobject_cast<T*>(panel->Field(QString::fromLatin1(field)));
}

}  // namespace kit
