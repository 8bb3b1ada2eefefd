/*
 * Keeps one shared record of the children a single parent can still build. A lookup through
 * ChildOnFirstUse takes the name off the list and builds the child, while WithChild queues
 * settings that run straight after that build. SetMadeOnFirstUse replaces the whole record.
 */
#include "engine/first_use.h"

#include <QPointer>
#include <map>
#include <vector>

namespace engine {
namespace {

struct Maker {
    QPointer<QObject> parent;
    QStringList names;  // not made yet
    ChildMaker make;
    std::map<QString, std::vector<std::function<void(QWidget*)>>> whenMade;
};

Maker& TheMaker() {
    static Maker maker;
    return maker;
}

}  // namespace

void SetMadeOnFirstUse(QObject* parent, QStringList names, ChildMaker make) {
    Maker& maker = TheMaker();
    maker.parent = parent;
    maker.names = parent ? std::move(names) : QStringList();
    maker.make = parent ? std::move(make) : ChildMaker();
    // Settings still queued for the previous parent are dropped here.
    maker.whenMade.clear();
}

bool MakesOnFirstUse(const QObject* parent, const QString& name) {
    const Maker& maker = TheMaker();
    // The null test is needed because a deleted parent leaves maker.parent null, which would equal
    // a null argument.
    return parent && maker.parent == parent && maker.names.contains(name);
}

QWidget* ChildOnFirstUse(const QObject* parent, const QString& name) {
    Maker& maker = TheMaker();
    if (!parent || maker.parent != parent || !maker.names.contains(name)) return nullptr;
    // Taken off the list first: a child whose making looks itself up is not made twice.
    maker.names.removeAll(name);
    QWidget* made = maker.make(name);
    // Extracting removes the callbacks before they run, so each runs at most once; they are
    // discarded if make returned null.
    if (auto waiting = maker.whenMade.extract(name); made && !waiting.empty())
        for (const auto& apply : waiting.mapped()) apply(made);
    return made;
}

QWidget* MadeChild(const QObject* parent, const QString& name) {
    if (!parent) return nullptr;
    for (QObject* child : parent->children()) {
        // Children that are not widgets, such as layouts, cast to null and are skipped.
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->objectName() == name) return widget;
    }
    return nullptr;
}

void WithChild(QObject* parent, const QString& name, std::function<void(QWidget*)> apply) {
    if (QWidget* made = MadeChild(parent, name)) {
        apply(made);
    } else if (MakesOnFirstUse(parent, name)) {
        TheMaker().whenMade[name].push_back(std::move(apply));
    }
}

}  // namespace engine
