#pragma once
// The start screen, shown at launch. When first created it loads the save record, sets the
// dashboard's first-use flag and loads the localization table; when it starts, the version
// gate decides whether the app goes on (game_start_gate.cpp).
#include <QPointer>
#include <QString>

#include "shell/ui_base.h"

class UI_MainMenu;
class UI_Message;

class GameStart : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit GameStart(QWidget* parent = nullptr);

    // Set by the layout; any left empty is taken from the canvas by name: the notice
    // ("UI_Message") when the start screen is first created, the menu ("UI_MainMenu") and the
    // dashboard ("UI_main") then when they are made already, or else when the version is
    // accepted and they open.
    QPointer<UI_MainMenu> UI_Menu;
    QPointer<UI_Base> UI_MainUI;  // the dashboard; its first-use flag is the property bShowPrivacty
    QPointer<UI_Message> MsgUI;

public slots:
    // Developer control: deletes every key of the preference store.
    void btntest_callback();
    // The reply to the automatic login at start-up.
    void LoginResultCall(bool bResult, QString strInfo);

protected:
    void Awake() override;
    void Start() override;

private:
    // The panel called name on the canvas, made now if it is not yet.
    QWidget* Panel(const QString& name) const;
};
