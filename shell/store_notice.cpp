#include "shell/store_notice.h"

#include "engine/find.h"
#include "shell/config.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

namespace shell {

void ShowStoreNotice() {
    // Found by name, so that a notice can be shown during start-up, before the registry exists.
    auto* dialog =
        qobject_cast<UI_Message*>(engine::Find(QStringLiteral("Main Camera/Canvas/UI_Message")));
    if (!dialog || dialog->isVisible()) return;
    const auto notice = Data_Center::Instance().TakeUserNotice();
    if (!notice) return;
    QString text = Config::G().LocalizeStored(QString::fromStdString(notice->key));
    text.replace(QStringLiteral("{0}"), QString::fromStdString(notice->argument));
    dialog->Open(text, nullptr, {}, {}, true);
}

}  // namespace shell
