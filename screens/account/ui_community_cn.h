#pragma once
// The community panel of the Chinese interface, opened by the bottom menu's community button:
// two buttons, each opening one community page in the system browser.
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Community_cn : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Community_cn;
    Q_INVOKABLE explicit UI_Community_cn(QWidget* parent = nullptr);

public slots:
    void Btn_Url();
    void Btn_Url_iosbug();
    void BtnClose_CallBack();
};
