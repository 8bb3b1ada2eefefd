/*
 * Builds a list area with two alternative hints for the empty state and a footer that counts
 * hidden records. ShowHiddenCount later finds these parts by object name under the list's content,
 * not through kept pointers, so the names must stay the same in both places.
 */
#include "screens/kit/filtered_list.h"

#include "engine/behaviour.h"
#include "engine/bind.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"

namespace kit {

// The line must be a direct child of the content, because ShowHiddenCount looks for it only at
// that level.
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
    // A list built without the footer is left as it is, hints included.
    if (lines.isEmpty()) return;
    auto* line = qobject_cast<QWidget*>(lines.first());
    if (!line) return;
    if (auto* number = line->findChild<QLabel*>(QStringLiteral("Hide_num"))) {
        number->setText(Config::G()
                            .Localize(txt::HiddenByFilters_139)
                            .replace(QStringLiteral("{0}"), QString::number(hidden)));
    }
    // The line is shown for a count of 0 as well.
    line->show();
    // With every record hidden, the hint says that the filters hide them, not that there are
    // none yet.
    QWidget* content = list->Content();
    auto* none = content->findChild<QWidget*>(QStringLiteral("Text_Empty"));
    auto* allHidden = content->findChild<QWidget*>(QStringLiteral("Text_AllHidden"));
    // Both hints are needed for the switch; a list with only the footer just gets its count. Any
    // count above 0 selects the second wording, even if some rows remain, so this picks the text
    // and does not decide whether the list is empty.
    if (none && allHidden) {
        none->setVisible(hidden == 0);
        allHidden->setVisible(hidden > 0);
    }
}

ListArea* FilteredList(engine::Behaviour* owner, QWidget* parent, TextKey hintKey) {
    auto* list = engine::Bind(owner, "BaseList", new ListArea(parent));
    auto* hint = new QWidget(list->Content());
    hint->setObjectName(QStringLiteral("Obj_Empty"));
    QVBoxLayout* lines = Column(hint, 0, 0);
    MyText* empty = engine::Bind(owner, "Text_Empty", Caption(hint, hintKey, "hint"));
    MyText* allHidden =
        engine::Bind(owner, "Text_AllHidden", Caption(hint, txt::EveryRecordIsHidden_1102, "hint"));
    for (MyText* text : {empty, allHidden}) {
        text->setAlignment(Qt::AlignCenter);
        lines->addWidget(text);
    }
    // Starts hidden so that the two hints, which share one column, do not show together.
    allHidden->hide();
    list->SetEmptyHint(hint);
    HiddenCountLine(owner, list);
    return list;
}

}  // namespace kit
