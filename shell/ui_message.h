#pragma once
// The message dialog: a text with OK and Cancel that hands the answer to a callback armed for
// this showing, or else to the panel that opened it (TopUI). It stands above every panel, dims
// what is beneath and takes the touches while it is shown.
//
// Opening it, in this order: disarm both callbacks, set Text_Info, set TopUI, arm the
// callbacks meant for something other than TopUI, OpenUI(), and HideCanel() for a notice with
// OK alone. Open() does exactly these steps.
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Message : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Message;
    Q_INVOKABLE explicit UI_Message(QWidget* parent = nullptr);

    // The dialog from the registry; null while there is no registry or no dialog.
    static UI_Message* FromRegistry();

    // The opening steps with a text already looked up.
    void Open(const QString& text, UI_Base* top, std::function<void()> ok = {},
              std::function<void()> cancel = {}, bool okAlone = false);

    QLabel* Text_Info = nullptr;
    QPointer<UI_Base> TopUI;
    QPushButton* Obj_Cancel = nullptr;
    QPushButton* Btn_Ok = nullptr;
    std::function<void()> OKCall;
    std::function<void()> CancelCall;

public slots:
    void OpenUI() override;
    void HideCanel();
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;

private:
    // Closes the dialog, then runs the armed callback or else the owner's hook.
    void Answer(std::function<void()>& armed, void (UI_Base::*hook)());
};
