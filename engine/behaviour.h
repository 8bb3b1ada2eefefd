#pragma once
// A scene component: a widget with the engine's lifecycle and the reflection that the script
// driver and tests use.
//
// Lifecycle: Awake() runs the first time the widget becomes shown (it and all its
// ancestors), Start() runs once at the start of the next frame after every Awake of the
// frame before, Update() runs every frame while the widget is shown.
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

namespace engine {

struct FrameLoopAccess;

// A list field (ShowList, HideList, ...) as the driver sees it: its length, and element i.
// Reaching an element may prepare it first: a list that makes widgets only for the rows in
// view scrolls row i into view and hands out the widget that shows it.
class ListField {
public:
    ListField(std::function<int()> count, std::function<QObject*(int)> at)
        : count_(std::move(count)), at_(std::move(at)) {}
    // A list whose elements are all at hand.
    static ListField Of(std::function<QList<QObject*>()> elements);

    int size() const { return count_ ? count_() : 0; }
    // Element i (0 <= i < size()), or null.
    QObject* at(int i) const { return at_ ? at_(i) : nullptr; }

private:
    std::function<int()> count_;
    std::function<QObject*(int)> at_;
};

class Behaviour : public QWidget {
    Q_OBJECT
public:
    explicit Behaviour(QWidget* parent = nullptr);
    ~Behaviour() override;

    bool IsAwake() const { return awake_; }

    // Reflection. A field is a widget or component bound with BindField, or else the one
    // direct child of that name; a name that two direct children carry names no field.
    void BindField(const QString& name, QObject* object);
    void BindList(const QString& name, ListField list);
    void BindList(const QString& name, std::function<QList<QObject*>()> elements);
    // A plain value that the driver reads under name (a filter state, whether an editor makes
    // a new record): read is asked each time, so the value is never a copy that can go stale.
    void BindValue(const QString& name, std::function<QVariant()> read);
    QObject* Field(const QString& name) const;
    std::optional<ListField> FindList(const QString& name) const;
    std::optional<QVariant> ReadValue(const QString& name) const;
    // The names bound with BindField, BindList and BindValue, for the check that each
    // resolves.
    QStringList BoundNames() const;

    // Handlers. A control wired with Wire runs its action (the handler and what the control
    // does after it, such as closing the pop-up), and a call of the handler by name runs the
    // same action; a handler without a wired control is the slot or Q_INVOKABLE of that name.
    void BindAction(const QString& name, std::function<void()> action);
    // Calls the action or the slot without arguments of that name; false if there is none.
    bool CallHandler(const QString& name);

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}

    void showEvent(QShowEvent* event) override;

private:
    friend class FrameLoop;
    friend struct FrameLoopAccess;
    bool awake_ = false;
    bool started_ = false;
    std::map<QString, QPointer<QObject>> fields_;
    std::map<QString, ListField> lists_;
    std::map<QString, std::function<QVariant()>> values_;
    std::map<QString, std::function<void()>> actions_;
};

// The direct children of parent named name (widgets and other objects).
QList<QObject*> DirectChildren(const QObject* parent, const QString& name);

}  // namespace engine
