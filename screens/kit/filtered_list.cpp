#include "screens/kit/filtered_list.h"

#include "engine/behaviour.h"
#include "engine/bind.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"

namespace kit {

QWidget* HiddenCountLine(engine::Behaviour* owner, ListArea* list) {
    auto* line = new QWidget(list->Content());
    line->setObjectName(QStringLiteral("Hide_info"));
    QLabel* number = Value(line, QStringLiteral("hint"));
    number->setObjectName(QStringLiteral("Hide_num"));
    number->setAlignment(Qt::AlignCenter);
    Column(line, 0, 0)->addWidget(number);
    line->hide();
    list->SetFooter(line);
    owner->BindField(line->objectName(), line);
    owner->BindField(number->objectName(), number);
    return line;
}

void ShowHiddenCount(ListArea* list, int hidden) {
    const QList<QObject*> lines =
        engine::DirectChildren(list->Content(), QStringLiteral("Hide_info"));
    if (lines.isEmpty()) return;
    auto* line = qobject_cast<QWidget*>(lines.first());
    if (!line) return;
    if (auto* number = line->findChild<QLabel*>(QStringLiteral("Hide_num"))) {
        number->setText(Config::G()
                            .Localize(txt::HiddenByFilters_139)
                            .replace(QStringLiteral("{0}"), QString::number(hidden)));
    }
    line->show();
}

ListArea* FilteredList(engine::Behaviour* owner, QWidget* parent, TextKey hintKey) {
    auto* list = engine::Bind(owner, "BaseList", new ListArea(parent));
    EmptyHint(owner, list, hintKey);
    HiddenCountLine(owner, list);
    return list;
}

}  // namespace kit
