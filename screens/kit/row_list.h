#pragma once
// A list area with its row pool: the typed side of kit::ListArea. The list holds its logical
// rows (a count and a function that gives row i its record); widgets exist only for the rows
// in view and come from the row pool, with the pool's own rules of reuse.
//
//   RowList<Creature_Child> list_;                 // queue pool
//   RowList<ConsumableChild, Positional> list_;    // positional pool
//   list_.Attach(area, ChildPre);                  // once the area and the template exist
//   REEF_FIELD(ChildPre, list_.MakeTemplate(area)); // or: make the template and attach it
//   list_.Refresh(records.size(), [&](Creature_Child* row, int i) { row->ChildData = records[i]; },
//                 [&](int i) { return records[i]->nID; });
//   list_.BindLists(this);   // ShowList (every logical row) and HideList for the driver
//
// The driver's ShowList counts every logical row, and element i is the widget that shows
// row i once the list has scrolled it into view, as a user would see it. A positional list
// counts every row it ever showed, as its pool keeps every row it made; those past the
// records are closed.
#include <QList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/behaviour.h"
#include "screens/kit/list_area.h"
#include "shell/row_pool.h"

namespace kit {

struct Queue {};
struct Positional {};

template <class Row, class Kind = Queue>
class RowList {
    static constexpr bool kQueue = std::is_same_v<Kind, Queue>;

public:
    using Pool = std::conditional_t<kQueue, shell::RowPool<Row>, shell::PositionalRowPool<Row>>;
    using Fill = std::function<void(Row* row, int index)>;
    using Key = std::function<std::int64_t(int index)>;

    RowList() = default;
    RowList(ListArea* area, Row* templ) { Attach(area, templ); }

    // The list area and the template row (which sits in the area's content) of the list.
    void Attach(ListArea* area, Row* templ) {
        area_ = area;
        pool.SetTemplate(templ);
    }
    // The template row made in area's content, hidden, and attached: the pool makes the
    // list's rows from it (parking as Attach's).
    template <class... Parking>
    Row* MakeTemplate(ListArea* area, Parking... parking) {
        Row* row = new Row(area->Content());
        row->hide();
        Attach(area, row, parking...);
        return row;
    }
    // The same, for a queue pool whose idle rows wait hidden inside the list (the stocking
    // panel's lists).
    void Attach(ListArea* area, Row* templ,
                typename shell::RowPool<Row>::Parking parking) requires kQueue {
        Attach(area, templ);
        pool.SetParking(parking);
    }

    Pool pool;

    // Shows count rows: the pool's clear, then a row for each record in view, given its
    // record by fill and opened. key (optional) keeps the row at the top of the view in place.
    void Refresh(int count, Fill fill, Key key = {}) {
        ListArea::Rows rows;
        rows.release = [this] {
            if constexpr (kQueue) {
                pool.ClearList();
            } else {
                pool.Clear();
            }
        };
        rows.take = [this, fill = std::move(fill)](int index, bool front) -> QWidget* {
            Row* row = nullptr;
            if constexpr (kQueue) {
                row = pool.GetFreeChild();
            } else {
                row = pool.GetFree();
            }
            fill(row, index);
            row->OpenUI();
            if constexpr (kQueue) {
                if (front) {
                    pool.ShowList.prepend(row);
                } else {
                    pool.ShowList.append(row);
                }
            }
            return row;
        };
        if constexpr (kQueue) {
            rows.drop = [this](QWidget* row) { pool.CollectChild(static_cast<Row*>(row), true); };
        }
        rows.key = std::move(key);
        made_ = std::max(made_, count);
        area_->Refresh(count, std::move(rows));
    }

    // Every row back to the pool; the list shows none until the next Refresh.
    void Clear() {
        Refresh(0, [](Row*, int) {});
    }

    ListArea* Area() const { return area_; }
    int Count() const { return area_->Count(); }
    // The widget showing row index, scrolled into view; null for an index out of range.
    Row* Reveal(int index) { return static_cast<Row*>(area_->Reveal(index)); }
    // The rows in the window, top to bottom.
    QList<Row*> Shown() const {
        QList<Row*> rows;
        for (int i = 0; i < area_->WindowSize(); ++i)
            rows.append(static_cast<Row*>(area_->RowWidget(area_->WindowFirst() + i)));
        return rows;
    }

    // ShowList (and, for a queue pool, HideList) under these names, for the driver.
    void BindLists(engine::Behaviour* owner, const QString& showName = QStringLiteral("ShowList"),
                   const QString& hideName = QStringLiteral("HideList")) {
        owner->BindList(showName,
                        engine::ListField([this] { return kQueue ? Count() : made_; },
                                          [this](int i) -> QObject* { return Element(i); }));
        if constexpr (kQueue) {
            owner->BindList(hideName, [this] { return shell::AsObjects(pool.HideList); });
        }
    }

private:
    QObject* Element(int index) {
        if (index < Count()) return Reveal(index);
        // A positional row past the records: one of the closed rows, or the template.
        if constexpr (!kQueue) {
            for (auto it = pool.ShowList.rbegin(); it != pool.ShowList.rend(); ++it) {
                if ((*it)->isHidden()) return *it;
            }
        }
        return pool.Template();
    }

    ListArea* area_ = nullptr;
    int made_ = 0;
};

}  // namespace kit
