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
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

namespace engine {

struct FrameLoopAccess;

class Behaviour : public QWidget {
    Q_OBJECT
public:
    explicit Behaviour(QWidget* parent = nullptr);
    ~Behaviour() override;

    bool IsAwake() const { return awake_; }

    // Reflection. A field is a named widget or component of this component: first the ones
    // bound with BindField, then any descendant whose objectName is the name.
    void BindField(const QString& name, QObject* object);
    // A list field (ShowList, HideList, ...): the elements in order, asked for when read.
    void BindList(const QString& name, std::function<QList<QObject*>()> elements);
    QObject* Field(const QString& name) const;
    std::optional<QList<QObject*>> ListField(const QString& name) const;
    // Calls the slot or Q_INVOKABLE without arguments of that name; false if there is none.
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
    std::map<QString, std::function<QList<QObject*>()>> lists_;
};

}  // namespace engine
