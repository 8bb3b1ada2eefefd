#include "engine/first_use.h"

#include <QPointer>

namespace engine {
namespace {

struct Maker {
    QPointer<QObject> parent;
    QStringList names;  // not made yet
    ChildMaker make;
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
}

bool MakesOnFirstUse(const QObject* parent, const QString& name) {
    const Maker& maker = TheMaker();
    return parent && maker.parent == parent && maker.names.contains(name);
}

QWidget* ChildOnFirstUse(const QObject* parent, const QString& name) {
    Maker& maker = TheMaker();
    if (!parent || maker.parent != parent || !maker.names.contains(name)) return nullptr;
    // Taken off the list first: a child whose making looks itself up is not made twice.
    maker.names.removeAll(name);
    return maker.make(name);
}

}  // namespace engine
