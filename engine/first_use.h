#pragma once
// Children made on first use: a parent (the canvas) names the children it can make, and a
// lookup by name that finds none of them makes it then. Every lookup of the engine and the
// script driver goes through ChildOnFirstUse, so a screen the launch does not show is built
// the first time it is opened or a path leads into it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace engine {

using ChildMaker = std::function<QWidget*(const QString& name)>;

// parent can make the children called names; make returns the child made. One parent at a
// time; a null parent clears it.
void SetMadeOnFirstUse(QObject* parent, QStringList names, ChildMaker make);

// Whether parent makes a child called name on first use and has not made it yet.
bool MakesOnFirstUse(const QObject* parent, const QString& name);

// The child of parent called name, made now when parent makes it and has none yet; null when
// parent makes no child of that name.
QWidget* ChildOnFirstUse(const QObject* parent, const QString& name);

// The direct child of parent called name when it is made already; null otherwise (nothing is
// made).
QWidget* MadeChild(const QObject* parent, const QString& name);

// Gives the child of parent called name to apply: now when it is made already, or else right
// after it is made on first use, so a setting for a screen not built yet is not lost and does
// not build it. Nothing when parent neither has nor makes such a child.
void WithChild(QObject* parent, const QString& name, std::function<void(QWidget*)> apply);

}  // namespace engine
