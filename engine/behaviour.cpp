#include "engine/behaviour.h"

#include <QMetaMethod>
#include <QShowEvent>

#include "engine/frame_loop_internal.h"

namespace engine {

Behaviour::Behaviour(QWidget* parent) : QWidget(parent) {}

Behaviour::~Behaviour() = default;

void Behaviour::BindField(const QString& name, QObject* object) { fields_[name] = object; }

void Behaviour::BindList(const QString& name, std::function<QList<QObject*>()> elements) {
    lists_[name] = std::move(elements);
}

QObject* Behaviour::Field(const QString& name) const {
    if (auto it = fields_.find(name); it != fields_.end()) return it->second.data();
    return findChild<QObject*>(name);
}

std::optional<QList<QObject*>> Behaviour::ListField(const QString& name) const {
    auto it = lists_.find(name);
    if (it == lists_.end() || !it->second) return std::nullopt;
    return it->second();
}

bool Behaviour::CallHandler(const QString& name) {
    const QByteArray wanted = name.toUtf8();
    const QMetaObject* meta = metaObject();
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
        if (b->awake_ || !b->isVisible()) continue;
        b->awake_ = true;
        internal::QueueStart(b);
        b->Awake();
    }
}

}  // namespace engine
