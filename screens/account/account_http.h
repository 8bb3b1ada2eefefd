#pragma once
// Registering a panel's reply receiver for one kind of account request, as every sender does
// before it sends: the slot is emptied, then holds the receiver, which runs only while the
// panel still exists.
#include <QPointer>
#include <QString>

#include "net/http_manager.h"

namespace account {

template <class Panel>
void Receive(HttpManager::ResultCall& slot, Panel* panel,
             void (Panel::*receiver)(bool, const QString&)) {
    slot = nullptr;
    QPointer<Panel> self(panel);
    slot = [self, receiver](bool bResult, const QString& strInfo) {
        if (self) (self.data()->*receiver)(bResult, strInfo);
    };
}

}  // namespace account
