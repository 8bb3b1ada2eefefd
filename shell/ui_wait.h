#pragma once
// The busy panel: shown by the server link while a request is under way. It covers the screen
// with a dimmed backdrop and a turning busy sign, and takes the touches meanwhile.
#include "shell/ui_base.h"

class BusySign;

class UI_Wait : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Wait(QWidget* parent = nullptr);

public slots:
    void OpenUI() override;

protected:
    void Update() override;

private:
    BusySign* sign_ = nullptr;
};
