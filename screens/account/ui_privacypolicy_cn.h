#pragma once
// The consent panel of the Chinese interface: on a first run it asks the user to agree to the
// privacy policy and the service agreement (agreeing closes it, declining quits the app). It
// also holds the two documents as views, which the settings screen shows for reading.
#include <QWidget>
#include <functional>

#include "shell/enum_ui.h"
#include "shell/text_keys.h"
#include "shell/ui_base.h"

class UI_privacypolicy_cn : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_privacypolicy_cn;
    Q_INVOKABLE explicit UI_privacypolicy_cn(QWidget* parent = nullptr);

    // Run once when the user agrees, then cleared.
    std::function<void()> OkAct;
    QWidget* Obj_Serverice = nullptr;
    QWidget* Obj_Private = nullptr;
    // The question itself, shown when the panel is opened to ask for consent.
    QWidget* Obj_Consent = nullptr;

    bool IsAgree() const { return bAgree; }

public slots:
    // Opens the panel to ask for consent.
    void OpenUI() override;
    void BtnAgree_CallBack();
    void BtnNo_CallBack();
    void BtnFW_CallBack();
    void BtnPrivate_CallBack();
    // The controls that hide each view again; a view opened only for reading closes the panel
    // with it.
    void BtnFWClose_CallBack();
    void BtnPrivateClose_CallBack();

private:
    void Build();
    QWidget* BuildDocument(const char* name, TextKey titleKey, const char* textKey,
                           void (UI_privacypolicy_cn::*close)(), const char* closeName);
    void ShowView(QWidget* view);
    void HideView(QWidget* view);

    bool bAgree = false;
};
