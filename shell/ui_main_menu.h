#pragma once
// The bottom menu bar and the panel registry. The registry is built when the menu is first
// created (its first showing): every direct child of "Main Camera/Canvas" that is named after
// an identifier and is a panel, in identifier order.
#include <QPointer>
#include <QPushButton>
#include <array>
#include <map>

#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_MainMenu : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_MainMenu(QWidget* parent = nullptr);
    ~UI_MainMenu() override;

    // The height of the bar along the bottom of the canvas; screens keep it free.
    static constexpr int kBarHeight = 76;

    // The one menu, set when it is first created; null until then and after it is gone.
    static UI_MainMenu* instance;

    // The panel registered under In, made now when it is made on first use; or null.
    UI_Base* GetUI(enum_UI In) const;
    template <class T>
    T* GetUI(enum_UI In) const {
        return qobject_cast<T*>(GetUI(In));
    }

    // The two community buttons: element 0 opens the Chinese community panel, element 1 the
    // community invitation in the browser. RefreshBtnState shows one of them.
    std::array<QPushButton*, 2> Btn_Discord{};

public slots:
    void Btn_Equipment_CallBack();
    void Btn_Creature_CallBack();
    void Btn_Aquarium_CallBack();
    void Btn_Tool_CallBack();
    void Btn_discord_CN_CallBack();
    // The language-dependent community buttons (defined with the version gate).
    void RefreshBtnState();
    void Btn_discord_CallBack();

protected:
    void Awake() override;

private:
    // Opens the panel under id and closes every other registered panel in identifier order.
    void OpenSection(enum_UI id);

    // The panel under id if it is made already; null otherwise (nothing is made).
    UI_Base* MadeUI(enum_UI id) const;

    QPointer<QWidget> canvas_;
    mutable std::map<enum_UI, QPointer<UI_Base>> UIList;  // the panels found so far
    std::map<enum_UI, QPushButton*> sectionButtons_;
};
