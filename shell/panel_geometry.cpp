/*
 * Keeps a widget's geometry a function of its parent's rectangle. FollowParent attaches a
 * Follower, which listens to the widget for a change of parent and to the parent for resizes, and
 * places the widget again on either.
 */
#include "shell/panel_geometry.h"

#include <QEvent>
#include <QPointer>

namespace shell {

namespace {

class Follower : public QObject {
public:
    Follower(QWidget* widget, std::function<QRect(const QRect&)> place)
        : QObject(widget), widget_(widget), place_(std::move(place)) {
        widget->installEventFilter(this);
        Watch(widget->parentWidget());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::ParentChange) {
            Watch(widget_->parentWidget());
        } else if (watched == parent_ && event->type() == QEvent::Resize) {
            Apply();
        }
        // False lets the event go on to its receiver; the filter only observes.
        return false;
    }

private:
    void Watch(QWidget* parent) {
        // Without this the former parent's events would still pass through the filter.
        if (parent_) parent_->removeEventFilter(this);
        parent_ = parent;
        if (parent_) parent_->installEventFilter(this);
        Apply();
    }

    void Apply() {
        if (parent_ && widget_) widget_->setGeometry(place_(parent_->rect()));
    }

    QPointer<QWidget> widget_;
    QPointer<QWidget> parent_;
    std::function<QRect(const QRect&)> place_;
};

}  // namespace

void FollowParent(QWidget* widget, std::function<QRect(const QRect&)> place) {
    // The Follower is a child of the widget and is deleted with it, so no pointer is kept.
    new Follower(widget, std::move(place));
}

void FillParent(QWidget* widget) {
    FollowParent(widget, [](const QRect& r) { return r; });
}

}  // namespace shell
