#pragma once
// The busy panel: shown while the server link reports a request under way. It covers the screen
// with a dimmed backdrop and a turning busy sign, and takes the touches meanwhile.
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class BusySign;

class UI_Wait : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Wait;
    Q_INVOKABLE explicit UI_Wait(QWidget* parent = nullptr);
    ~UI_Wait() override;

public slots:
    void OpenUI() override;

protected:
    void Update() override;

private:
    BusySign* sign_ = nullptr;
};
