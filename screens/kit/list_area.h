#pragma once
// A list that shows any number of rows as smoothly as ten: it holds the list's logical rows
// (their count, and how to fill a row for record i) and makes row widgets only for the rows
// in view plus a margin, taking them from the row pool and handing them back as the list
// scrolls, the way a phone list recycles its cells. The scroll bar spans the whole list:
// rows not yet shown count at the average height of those shown.
//
// A scrolling list scrolls itself; an embedded one (a short strip inside a page that
// scrolls) shows every row and asks its layout for their height.
//
// The list may carry a header above its rows, a footer after them (an add row, a summary)
// and a hint that stands in for the rows while there are none. Rows, header, footer and
// hint live in the content area, which has no layout: the list places them.
#include <QAbstractScrollArea>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>

#include "screens/kit/row_heights.h"

namespace kit {

// The record just saved (its key, the record's nID): the next refresh of a list that holds it
// scrolls its row into view, as a user who saved an entry expects to see it. An editor says so
// on Save, before it reopens its list; the wish lapses when the events of that round are done.
void RevealSaved(std::int64_t key);

class ListArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Mode { Scrolling, Embedded };
    explicit ListArea(QWidget* parent, Mode mode = Mode::Scrolling);

    // Where the template row, the rows, the header, the footer and the hint live.
    QWidget* Content() const { return viewport(); }
    void SetHeader(QWidget* header);
    void SetFooter(QWidget* footer);
    void SetEmptyHint(QWidget* hint);
    // Space around the rows; by default a screen's margins for a scrolling list, none for an
    // embedded one.
    void SetMargins(const QMargins& margins);

    // How rows come and go, from the row pool (kit::RowList sets these).
    struct Rows {
        // Every row of the window goes back to the pool (the pool's clear).
        std::function<void()> release;
        // A row from the pool showing record index, opened; front: it joins the window's top.
        std::function<QWidget*(int index, bool front)> take;
        // A row that left the window goes back to the pool; empty for a positional pool, whose
        // rows are handed out again from the first on every change of the window.
        std::function<void(QWidget* row)> drop;
        // The identity of record index (optional): the row at the top of the view stays in
        // place across a refresh, even when rows were added or removed above it.
        std::function<std::int64_t(int index)> key;
    };
    // The records changed: count rows, filled through rows.
    void Refresh(int count, Rows rows);

    int Count() const { return count_; }
    // Shows the list from its top, as a screen opened on another record starts (the next
    // refresh keeps no row of the last record in place).
    void ScrollToTop();
    // The widget showing row index once it is in view (scrolled to, and the page around an
    // embedded list scrolled to it); null for an index out of range.
    QWidget* Reveal(int index);
    // The widget showing row index, or null when the row is outside the window.
    QWidget* RowWidget(int index) const;
    int WindowFirst() const { return first_; }
    int WindowSize() const { return static_cast<int>(window_.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Anchor {
        int row = -1;
        std::int64_t screenY = 0;
    };
    // Fills the window for the current scroll position and places every widget; rebuild
    // hands every row back first (the records changed).
    void Place(bool rebuild, Anchor anchor);
    Anchor TopAnchor() const;
    int RowsTop() const;
    int Measure(QWidget* widget) const;
    int ContentWidth() const;
    int ViewHeight() const;
    std::int64_t ScrollY() const;
    void SetScrollY(std::int64_t y);
    void PlaceWidgets();

    Mode mode_;
    Rows rows_;
    // The identity of the row at the top of the view and where it stood, taken after every
    // placing, while the records that the key reads are still the ones shown.
    bool keyedTop_ = false;
    std::int64_t topKey_ = 0;
    std::int64_t topScreenY_ = 0;
    int count_ = 0;
    RowHeights heights_;
    int estimate_ = 0;  // the height a row not yet shown counts at
    int first_ = 0;     // the record of window_.front()
    std::deque<QWidget*> window_;
    QPointer<QWidget> header_;
    QPointer<QWidget> footer_;
    QPointer<QWidget> hint_;
    QMargins margins_;
    int contentHeight_ = 0;
    bool placeQueued_ = false;
    int measuredWidth_ = -1;
    bool placing_ = false;
};

}  // namespace kit
