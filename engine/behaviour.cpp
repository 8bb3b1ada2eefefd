/*
 * Implements name-based lookup of a component's fields, lists, values and handlers, and wakes
 * components when they are first shown. Bindings live in maps keyed by name, where binding a name
 * again replaces the earlier entry. Field and CallHandler consult their maps first and fall back
 * to the object tree or Qt's meta-object. showEvent marks a component awake, queues its Start and
 * then calls Awake.
 */
#include "engine/behaviour.h"

#include <QMetaMethod>
#include <QShowEvent>

#include "engine/first_use.h"
#include "engine/frame_loop_internal.h"

namespace engine {

// Both functions ask elements afresh, so the list may shrink between size() and at(i); the index
// is checked against the new list, and a stale one gives null.
ListField ListField::Of(std::function<QList<QObject*>()> elements) {
    return ListField([elements] { return static_cast<int>(elements().size()); },
                     [elements](int i) -> QObject* {
                         const QList<QObject*> all = elements();
                         return i >= 0 && i < all.size() ? all[i] : nullptr;
                     });
}

QList<QObject*> DirectChildren(const QObject* parent, const QString& name) {
    QList<QObject*> found;
    if (!parent) return found;
    for (QObject* child : parent->children()) {
        if (child->objectName() == name) found.append(child);
    }
    if (found.isEmpty()) {
        // Asked only when no child has the name, so a child already there is the one returned.
        if (QWidget* made = ChildOnFirstUse(parent, name)) found.append(made);
    }
    return found;
}

Behaviour::Behaviour(QWidget* parent) : QWidget(parent) {}

Behaviour::~Behaviour() = default;

void Behaviour::BindField(const QString& name, QObject* object) { fields_[name] = object; }

void Behaviour::BindList(const QString& name, ListField list) {
    lists_.insert_or_assign(name, std::move(list));
}

void Behaviour::BindList(const QString& name, std::function<QList<QObject*>()> elements) {
    BindList(name, ListField::Of(std::move(elements)));
}

void Behaviour::BindValue(const QString& name, std::function<QVariant()> read) {
    values_.insert_or_assign(name, std::move(read));
}

std::optional<QVariant> Behaviour::ReadValue(const QString& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second();
}

QObject* Behaviour::Field(const QString& name) const {
    // A bound name is final: once its object is destroyed the QPointer reads null, and no child of
    // that name is looked for.
    if (auto it = fields_.find(name); it != fields_.end()) return it->second.data();
    const QList<QObject*> children = DirectChildren(this, name);
    return children.size() == 1 ? children.first() : nullptr;
}

std::optional<ListField> Behaviour::FindList(const QString& name) const {
    auto it = lists_.find(name);
    if (it == lists_.end()) return std::nullopt;
    return it->second;
}

QStringList Behaviour::BoundNames() const {
    QStringList names;
    for (const auto& [name, object] : fields_) names.append(name);
    for (const auto& [name, list] : lists_) names.append(name);
    for (const auto& [name, read] : values_) names.append(name);
    return names;
}

void Behaviour::BindAction(const QString& name, std::function<void()> action) {
    actions_[name] = std::move(action);
}

bool Behaviour::CallHandler(const QString& name) {
    if (auto it = actions_.find(name); it != actions_.end() && it->second) {
        // A copy, so that an action that rewires its control does not destroy itself.
        const std::function<void()> action = it->second;
        action();
        return true;
    }
    const QByteArray wanted = name.toUtf8();
    const QMetaObject* meta = metaObject();
    // From the last index down, since a class's own methods follow its base's: a derived slot is
    // found before an inherited one of the same name.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != wanted || method.parameterCount() != 0) continue;
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        return method.invoke(this, Qt::DirectConnection);
    }
    return false;
}

void Behaviour::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt shows children before their parent, so wake the ancestors first: Awake then runs
    // in tree order, parents before children and siblings in sibling order.
    QList<Behaviour*> chain;
    for (QWidget* w = this; w; w = w->parentWidget()) {
        if (auto* b = qobject_cast<Behaviour*>(w); b && !b->awake_) chain.prepend(b);
    }
    for (Behaviour* b : chain) {
        // An Awake earlier in the chain may have hidden this one or already woken it.
        if (b->awake_ || !b->isVisible()) continue;
        // Set before Awake runs, so that a show event raised inside it does not wake the component
        // again.
        b->awake_ = true;
        internal::QueueStart(b);
        b->Awake();
    }
}

}  // namespace engine
