#pragma once
// The panel protocol: the base of every panel, list row and screen component.
#include "engine/behaviour.h"

class UI_Base : public engine::Behaviour {
    Q_OBJECT
public:
    using engine::Behaviour::Behaviour;

public slots:
    // Virtual operations, in slot order.
    virtual void OpenUI();                       // show the panel
    virtual void CloseUI();                      // hide the panel
    virtual void SetDate(qint64 In);             // a local tick stamp from the date-time picker
    virtual void BtnOk_CallBack();               // CloseUI() through the virtual call
    virtual void BtnCancel_CallBack();           // CloseUI() through the virtual call
    virtual void SetIcon(const QString& strIcon);  // a picture name from the icon picker

    // Not virtual: show when bAct, hide otherwise.
    void ActUI(bool bAct);
};
