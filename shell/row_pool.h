#pragma once
// The row pool: the one way in which list panels make, reuse and park their rows.
//
// A template row is a hidden instance of the row class that sits inside the list's content
// area and is never shown. Qt widgets cannot be copied, so a clone is a new instance of the
// template's class created under the template's parent: a row class that marks its
// constructor `Q_INVOKABLE explicit Row(QWidget* parent = nullptr)` keeps the template's
// exact class (a derived row in a pool of its base); otherwise the pool's Row is made.
//
// The content area has no layout: the list that owns the pool places its rows itself, so
// taking, parking and reordering a row never walks the other rows (kit::ListArea).
//
// Filling a list: ClearList(); then for each record GetFreeChild(), give the row its record,
// OpenUI() on it and append it to ShowList.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "engine/behaviour.h"
#include "shell/ui_base.h"

namespace shell {

// Makes a row under parent that is of the template's class. A row that works with other
// panels (its Partners: the screen that owns its list, the panels it opens) takes the
// template's.
template <class Row>
Row* CloneRow(Row* templ, QWidget* parent) {
    Row* row = nullptr;
    const QMetaObject* meta = templ->metaObject();
    if (QObject* made = meta->newInstance(Q_ARG(QWidget*, parent))) {
        row = qobject_cast<Row*>(made);
        if (!row) delete made;
    }
    if (!row) row = new Row(parent);
    if constexpr (requires { row->Partners = templ->Partners; }) row->Partners = templ->Partners;
    return row;
}

// Makes w the last child of parent.
void AttachLast(QWidget* w, QWidget* parent);

template <class Row>
QList<QObject*> AsObjects(const QList<Row*>& rows) {
    QList<QObject*> objects;
    objects.reserve(rows.size());
    for (Row* row : rows) objects.append(row);
    return objects;
}

// The queue pool: ShowList holds the rows on display, HideList the idle rows, the one that
// has waited longest first.
template <class Row>
class RowPool {
public:
    // Where idle rows wait: outside the list's content area (the rule), or hidden inside it
    // (the stocking panel's lists).
    enum class Parking { OutsideList, InsideList };

    explicit RowPool(Row* templ = nullptr, Parking parking = Parking::OutsideList)
        : template_(templ), parking_(parking) {}

    void SetTemplate(Row* templ) { template_ = templ; }
    void SetParking(Parking parking) { parking_ = parking; }
    Row* Template() const { return template_; }

    QList<Row*> ShowList;
    QList<Row*> HideList;

    // An idle row, or a new clone of the template; attached as the last child of the
    // template's parent, neither shown nor in ShowList yet.
    Row* GetFreeChild() {
        QWidget* content = template_->parentWidget();
        if (!HideList.isEmpty()) {
            Row* row = HideList.takeFirst();
            if (parking_ == Parking::OutsideList) AttachLast(row, content);
            return row;
        }
        Row* row = CloneRow(template_.data(), content);
        row->hide();
        row->move(0, 0);
        return row;
    }

    // Closes the row, parks it at the end of the idle queue and, when bRemove, takes it out
    // of ShowList (a row that is not there leaves ShowList unchanged).
    void CollectChild(Row* HideChild, bool bRemove) {
        HideChild->CloseUI();
        HideList.append(HideChild);
        if (parking_ == Parking::OutsideList) {
            QWidget* content = template_->parentWidget();
            QWidget* outside = content->parentWidget() ? content->parentWidget() : content;
            if (HideChild->parentWidget() != outside) HideChild->setParent(outside);
            HideChild->hide();
        }
        if (bRemove) ShowList.removeOne(HideChild);
    }

    void ClearList() {
        const QList<Row*> rows = ShowList;
        for (Row* row : rows) CollectChild(row, false);
        ShowList.clear();
    }

    // Exposes ShowList and HideList to the script driver and tests.
    void BindLists(engine::Behaviour* owner, const QString& showName = QStringLiteral("ShowList"),
                   const QString& hideName = QStringLiteral("HideList")) {
        owner->BindList(showName, [this] { return AsObjects(ShowList); });
        owner->BindList(hideName, [this] { return AsObjects(HideList); });
    }

private:
    QPointer<Row> template_;
    Parking parking_;
};

// The positional variant: every row ever made stays in ShowList; nShowIndex counts the rows
// handed out since the last Clear.
template <class Row>
class PositionalRowPool {
public:
    explicit PositionalRowPool(Row* templ = nullptr) : template_(templ) {}

    void SetTemplate(Row* templ) { template_ = templ; }
    Row* Template() const { return template_; }

    QList<Row*> ShowList;
    int nShowIndex = 0;

    // Closes every row; the next GetFree starts from the first.
    void Clear() {
        nShowIndex = 0;
        for (Row* row : ShowList) row->CloseUI();
    }

    // The next row of ShowList, or a new clone of the template appended to it.
    Row* GetFree() {
        if (nShowIndex < ShowList.size()) return ShowList[nShowIndex++];
        Row* row = CloneRow(template_.data(), template_->parentWidget());
        row->hide();
        row->move(0, 0);
        ShowList.append(row);
        ++nShowIndex;
        return row;
    }

    void BindLists(engine::Behaviour* owner, const QString& showName = QStringLiteral("ShowList")) {
        owner->BindList(showName, [this] { return AsObjects(ShowList); });
    }

private:
    QPointer<Row> template_;
};

}  // namespace shell
