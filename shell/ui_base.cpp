/*
 * Gives panels their defaults: both answers close through the virtual CloseUI(), and picker
 * results are ignored.
 */
#include "shell/ui_base.h"

void UI_Base::OpenUI() { show(); }

void UI_Base::CloseUI() { hide(); }

void UI_Base::SetDate(qint64) {}

void UI_Base::BtnOk_CallBack() { CloseUI(); }

void UI_Base::BtnCancel_CallBack() { CloseUI(); }

void UI_Base::SetIcon(const QString&) {}

// Sets visibility directly, so overrides of OpenUI() and CloseUI() do not run.
void UI_Base::ActUI(bool bAct) { setVisible(bAct); }
