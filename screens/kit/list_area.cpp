/*
 * A list that keeps widgets only for the rows in and near the view, borrowed from a pool through
 * the Rows callbacks. Refresh takes a new record set, and Place does the work: it picks the window
 * of rows, measures them, corrects the scroll position and sets the scroll range. PlaceWidgets
 * then gives each widget its geometry. Scrolling, resizing and content changes all come back to
 * Place with an anchor, the row whose screen position must hold. An embedded list instead shows
 * all its rows and reports its full height to the layout around it.
 */
#include "screens/kit/list_area.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

#include "screens/kit/metrics.h"

namespace kit {

using namespace metrics;

namespace {

// One key shared by all lists; a function-local static, so it is created at first use.
std::optional<std::int64_t>& SavedKey() {
    static std::optional<std::int64_t> key;
    return key;
}

}  // namespace

// The key lives until the event loop next runs its timers, so the list has to be refreshed in the
// same turn. Otherwise a much later Refresh could jump to a row saved long before.
void RevealSaved(std::int64_t key) {
    SavedKey() = key;
    QTimer::singleShot(0, [] { SavedKey().reset(); });
}

ListArea::ListArea(QWidget* parent, Mode mode) : QAbstractScrollArea(parent), mode_(mode) {
    setProperty("role", "list");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (mode_ == Mode::Embedded) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Fixed takes the height from sizeHint, which for an embedded list is the height of its
        // content.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        margins_ = QMargins();
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        margins_ = QMargins(kScreenMargin, kGap, kScreenMargin, kScreenMargin);
    }
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kTouchTarget);
}

void ListArea::SetHeader(QWidget* header) {
    header_ = header;
    header->setParent(viewport());
    // setParent hides a widget, so the header needs an explicit show. SetFooter leaves showing to
    // its caller, and a hidden footer takes no space.
    header->show();
    header->installEventFilter(this);
}

void ListArea::SetFooter(QWidget* footer) {
    footer_ = footer;
    footer->setParent(viewport());
    footer->installEventFilter(this);
}

void ListArea::SetEmptyHint(QWidget* hint) {
    hint_ = hint;
    hint->setParent(viewport());
    hint->setVisible(count_ == 0);
}

// Nothing moves yet: the margins take effect at the next Place, so set them before filling the
// list.
void ListArea::SetMargins(const QMargins& margins) { margins_ = margins; }

int ListArea::ContentWidth() const {
    return std::max(0, viewport()->width() - margins_.left() - margins_.right());
}

// An embedded list has no view of its own, so it reports a huge height and Place then takes in all
// its rows.
int ListArea::ViewHeight() const {
    return mode_ == Mode::Scrolling ? viewport()->height() : std::numeric_limits<int>::max() / 4;
}

std::int64_t ListArea::ScrollY() const {
    return mode_ == Mode::Scrolling ? verticalScrollBar()->value() : 0;
}

void ListArea::SetScrollY(std::int64_t y) {
    if (mode_ != Mode::Scrolling) return;
    // The scroll bar holds an int, hence the clamp; it then limits the value to its own range. A
    // changed value reaches Place through scrollContentsBy before this returns.
    verticalScrollBar()->setValue(
        static_cast<int>(std::clamp<std::int64_t>(y, 0, std::numeric_limits<int>::max())));
}

int ListArea::Measure(QWidget* widget) const {
    // The style sheet's fonts and padding must be applied first, or the size hint would be that of
    // an unstyled widget.
    widget->ensurePolished();
    const int width = ContentWidth();
    const int height =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    // At least one pixel, so that no measured row collapses to nothing.
    return std::max({height, widget->minimumHeight(), 1});
}

int ListArea::RowsTop() const {
    int top = margins_.top();
    if (header_) top += Measure(header_) + kRowGap;
    return top;
}

// The row at the view's top edge and its distance from that edge, negative when it is partly
// scrolled away. With rows of 50 starting at 10 and a scroll of 130, row 2 starts at 110, so
// screenY is -20.
ListArea::Anchor ListArea::TopAnchor() const {
    if (count_ == 0 || mode_ != Mode::Scrolling) return {};
    const int top = RowsTop();
    const int row = heights_.RowAt(ScrollY() - top);
    return {row, top + heights_.Offset(row) - ScrollY()};
}

// Replaces the records while keeping the reader's place. The old anchor has to be read before
// heights_ is reset, and the old pool must get its rows back before rows_ is overwritten. When the
// anchor's key is gone, its old index is used, limited to the last row.
void ListArea::Refresh(int count, Rows rows) {
    // The row at the top of the view, by identity, as it stood before the records changed.
    Anchor anchor = TopAnchor();
    // Both sides need keys: the last placement must have stored one, and the new rows must be able
    // to answer for theirs.
    const bool keyed = keyedTop_ && rows.key;
    if (keyed) anchor.screenY = topScreenY_;
    const std::int64_t anchorKey = topKey_;

    if (rows_.release) rows_.release();
    // The widgets belong to the pool, so the window only forgets them.
    window_.clear();
    rows_ = std::move(rows);
    count_ = std::max(0, count);
    estimate_ = heights_.Estimate(estimate_ > 0 ? estimate_ : kButtonHeight * 2);
    heights_.Reset(count_, estimate_ + kRowGap);
    if (keyed) {
        for (int i = 0; i < count_; ++i) {
            if (rows_.key(i) == anchorKey) {
                anchor.row = i;
                break;
            }
        }
    }
    if (anchor.row >= count_) anchor.row = count_ - 1;
    if (hint_) hint_->setVisible(count_ == 0);
    Place(true, anchor);
    if (SavedKey() && rows_.key) {
        for (int i = 0; i < count_; ++i) {
            if (rows_.key(i) != *SavedKey()) continue;
            // Cleared before revealing, so that just one list answers to a saved key.
            SavedKey().reset();
            Reveal(i);
            break;
        }
    }
}

void ListArea::ScrollToTop() {
    keyedTop_ = false;
    SetScrollY(0);
    // An empty anchor keeps no row in place. The call is explicit because a bar already at 0 sends
    // no change.
    Place(false, Anchor());
}

// Gives null for a row outside the current window, even when the index is valid.
QWidget* ListArea::RowWidget(int index) const {
    const int at = index - first_;
    if (at < 0 || at >= static_cast<int>(window_.size())) return nullptr;
    return window_[static_cast<std::size_t>(at)];
}

// Scrolls just far enough to show the row and returns its widget, or null for an index out of
// range. A row above the view goes to its top, otherwise to its bottom: with a view of 400 and a
// bottom margin of 20, a row ending at 960 gives a scroll of 580.
QWidget* ListArea::Reveal(int index) {
    if (index < 0 || index >= count_) return nullptr;
    if (mode_ == Mode::Scrolling) {
        // Heights of rows not yet shown are estimates, so the row may need a second look.
        for (int pass = 0; pass < 4; ++pass) {
            const std::int64_t rowTop = RowsTop() + heights_.Offset(index);
            const std::int64_t rowBottom = rowTop + heights_.Height(index) - kRowGap;
            const std::int64_t scroll = ScrollY();
            if (RowWidget(index) && rowTop >= scroll && rowBottom <= scroll + ViewHeight()) break;
            SetScrollY(rowTop < scroll ? rowTop - margins_.top()
                                       : rowBottom - ViewHeight() + margins_.bottom());
            Place(false, TopAnchor());
        }
    }
    QWidget* row = RowWidget(index);
    if (!row) return nullptr;
    // A list inside a page that scrolls (an embedded strip, a list under a form) brings the
    // page to the row too.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(up)) {
            page->ensureWidgetVisible(row, 0, 0);
            break;
        }
    }
    return row;
}

// Brings window_, the measured heights, the scroll position and the widgets into agreement. With
// rebuild, the window starts empty, and Refresh has already released its rows. The anchor row
// keeps its screenY; a negative anchor row leaves the scroll position as it is.
void ListArea::Place(bool rebuild, Anchor anchor) {
    // Setting the scroll bar below calls scrollContentsBy, which would enter here again halfway
    // through.
    if (placing_) return;
    placing_ = true;
    const bool scrolls = mode_ == Mode::Scrolling;
    // A pool without drop cannot take back single rows, only all of them through release.
    const bool positional = !rows_.drop;
    const int top = RowsTop();
    const std::int64_t view = ViewHeight();
    // Half a view is kept ready on both sides: a scroll of 1000 in a view of 400 covers 800 to
    // 1600.
    const std::int64_t overscan = scrolls ? view / 2 : 0;
    std::int64_t scroll = ScrollY();
    if (scrolls && anchor.row >= 0 && anchor.row < count_)
        scroll = std::max<std::int64_t>(0, top + heights_.Offset(anchor.row) - anchor.screenY);

    auto take = [this](int index, bool front) {
        QWidget* row = rows_.take(index, front);
        // Pools hand the same widget out again, so the mark on the widget itself keeps the filter
        // from being installed twice.
        if (!row->property("kitWatched").toBool()) {
            row->installEventFilter(this);
            row->setProperty("kitWatched", true);
        }
        return row;
    };
    // Heights in heights_ include the gap below the row, so code that needs the bare row subtracts
    // kRowGap.
    auto measure = [this](int index, QWidget* row) { heights_.Set(index, Measure(row) + kRowGap); };

    if (rebuild) window_.clear();
    // Measuring the rows may move the anchor, and with it the window: a few passes settle it.
    for (int pass = 0; pass < 3 && count_ > 0; ++pass) {
        const int first = scrolls ? heights_.RowAt(scroll - overscan - top) : 0;
        // One past the last row expected, by the heights known so far; the real end is found after
        // measuring.
        const int guessEnd = scrolls ? heights_.RowAt(scroll + view + overscan - top) + 1 : count_;
        // A positional pool hands its rows out from the first again when the window's top
        // moves; rows past the window's end may stay, out of sight.
        if (positional && !window_.empty() && first != first_) {
            if (rows_.release) rows_.release();
            window_.clear();
        }
        // Rows outside the coming window go back first, so that the pool hands them out again.
        if (!positional) {
            while (!window_.empty() && first_ < first) {
                rows_.drop(window_.front());
                window_.pop_front();
                ++first_;
            }
            while (!window_.empty() && first_ + static_cast<int>(window_.size()) > guessEnd) {
                rows_.drop(window_.back());
                window_.pop_back();
            }
        }
        // After a long jump no old row is left, and the window starts afresh at first.
        if (window_.empty()) first_ = first;
        // Runs backwards from the old front, so that window_ stays an unbroken run of rows from
        // first_. A positional pool has no rows to add here, as its window was emptied if the
        // start moved.
        for (int i = first_ - 1; i >= first; --i) {
            window_.push_front(take(i, true));
            first_ = i;
        }
        for (int i = 0; i < static_cast<int>(window_.size()); ++i)
            measure(first_ + i, window_[static_cast<std::size_t>(i)]);
        const std::int64_t limit = scroll + view + overscan;
        int next = first_ + static_cast<int>(window_.size());
        // Each new row is measured at once, because its real height decides whether another one is
        // needed.
        while (next < count_ && top + heights_.Offset(next) < limit) {
            window_.push_back(take(next, false));
            measure(next, window_.back());
            ++next;
        }
        // Rows that proved taller than estimated push the last ones out of range, and these go
        // back to the pool. One row is kept in any case.
        while (!positional && window_.size() > 1 &&
               top + heights_.Offset(first_ + static_cast<int>(window_.size()) - 1) > limit) {
            rows_.drop(window_.back());
            window_.pop_back();
        }
        if (!scrolls || anchor.row < 0) break;
        // If a row above the anchor was estimated at 60 and measures 80, the anchor moves down by
        // 20. The scroll grows by the same 20, and the next pass picks the window for it.
        const std::int64_t corrected =
            std::max<std::int64_t>(0, top + heights_.Offset(anchor.row) - anchor.screenY);
        if (corrected == scroll) break;
        scroll = corrected;
    }

    // The content's height, and with it the scroll bar's range or the embedded list's size.
    std::int64_t height = top + heights_.Total() - (count_ > 0 ? kRowGap : 0);
    if (count_ == 0 && hint_) height += Measure(hint_);
    if (footer_ && !footer_->isHidden()) height += (count_ > 0 ? kRowGap : 0) + Measure(footer_);
    height += margins_.bottom();
    const int total =
        static_cast<int>(std::min<std::int64_t>(height, std::numeric_limits<int>::max() / 2));
    if (scrolls) {
        QScrollBar* bar = verticalScrollBar();
        // The range comes before the value, since the bar would cut a new position down to its old
        // maximum.
        bar->setRange(0, std::max(0, total - viewport()->height()));
        bar->setPageStep(viewport()->height());
        bar->setValue(static_cast<int>(std::min<std::int64_t>(scroll, bar->maximum())));
    } else if (total != contentHeight_) {
        contentHeight_ = total;
        // Tells the surrounding layout to ask sizeHint again; skipped at an unchanged height to
        // spare it needless work.
        updateGeometry();
    }
    contentHeight_ = total;
    measuredWidth_ = ContentWidth();
    PlaceWidgets();
    // The key is taken now, while rows_.key still matches what is on screen. By the next Refresh
    // the records behind it may have changed.
    const Anchor shown = TopAnchor();
    keyedTop_ = shown.row >= 0 && static_cast<bool>(rows_.key);
    if (keyedTop_) {
        topKey_ = rows_.key(shown.row);
        topScreenY_ = shown.screenY;
    }
    placing_ = false;
}

// Works in viewport coordinates, so the scroll position is subtracted once at the start. It relies
// on the heights Place has just measured.
void ListArea::PlaceWidgets() {
    const int left = margins_.left();
    const int width = ContentWidth();
    const std::int64_t scroll = ScrollY();
    int y = margins_.top() - static_cast<int>(scroll);
    if (header_) {
        const int h = Measure(header_);
        header_->setGeometry(left, y, width, h);
        y += h + kRowGap;
    }
    const int top = y;
    for (int i = 0; i < static_cast<int>(window_.size()); ++i) {
        const int index = first_ + i;
        QWidget* row = window_[static_cast<std::size_t>(i)];
        row->setGeometry(left, top + static_cast<int>(heights_.Offset(index)), width,
                         heights_.Height(index) - kRowGap);
    }
    int after = top + static_cast<int>(heights_.Total());
    if (count_ == 0 && hint_) {
        const int h = Measure(hint_);
        hint_->setGeometry(left, top, width, h);
        // Adds the gap that the total of the rows already includes, so the footer stands equally
        // far below a hint or a last row.
        after = top + h + kRowGap;
    }
    if (footer_ && !footer_->isHidden()) footer_->setGeometry(left, after, width, Measure(footer_));
}

// Moving the pixels is not enough, because scrolling also changes which rows need widgets.
void ListArea::scrollContentsBy(int, int) { Place(false, TopAnchor()); }

void ListArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Read before the reset below, since it depends on the old heights.
    const Anchor anchor = TopAnchor();
    if (ContentWidth() != measuredWidth_ && count_ > 0) {
        // Rows wrap anew at another width: the heights measured at the old one are estimates now.
        heights_.Reset(count_, heights_.Estimate(estimate_));
    }
    Place(false, anchor);
}

bool ListArea::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        // Comes when a direct child of the viewport asks for a new layout. The viewport has no
        // layout to do it, so the list places its children itself.
        Place(false, TopAnchor());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool ListArea::eventFilter(QObject* watched, QEvent* event) {
    // A row, the header or the footer whose content changed size: place again, once, after
    // the events of this round (filling rows inside Place posts such requests too).
    if (event->type() == QEvent::LayoutRequest && !placeQueued_) {
        // The flag merges the many requests of one round into one placement. With this list as the
        // timer's context, the call is dropped if the list is destroyed first.
        placeQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            placeQueued_ = false;
            Place(false, TopAnchor());
        });
    }
    // The event is only observed, and goes on to the watched widget so that its own layout still
    // runs.
    return QAbstractScrollArea::eventFilter(watched, event);
}

QSize ListArea::sizeHint() const {
    if (mode_ == Mode::Embedded) return {QAbstractScrollArea::sizeHint().width(), contentHeight_};
    return QAbstractScrollArea::sizeHint();
}

// An embedded list may not be squeezed below its content, as it has no scroll bar to reach the
// rest. A scrolling one can shrink to two touch targets.
QSize ListArea::minimumSizeHint() const {
    if (mode_ == Mode::Embedded) return {0, contentHeight_};
    return {0, kTouchTarget * 2};
}

}  // namespace kit
