/*
 * Resolves names and slash-separated paths to widgets, starting from one remembered scene root.
 * Find picks the top widget and hands the remainder to FindChild, which descends one direct child
 * per step. A step that meets an unbuilt child can build it, so a lookup may create widgets.
 */
#include "engine/find.h"

#include <QApplication>
#include <QPointer>

#include "engine/first_use.h"

namespace engine {

namespace {
// Turns null by itself when the root is deleted, so no lookup follows a dangling pointer.
QPointer<QWidget> sceneRoot;

QWidget* DirectChild(QWidget* parent, const QString& name) {
    if (QWidget* made = MadeChild(parent, name)) return made;
    return ChildOnFirstUse(parent, name);
}
}  // namespace

QWidget* SceneRoot() { return sceneRoot.data(); }

void SetSceneRoot(QWidget* root) { sceneRoot = root; }

QWidget* Find(const QString& path) {
    const QString first = path.section('/', 0, 0);
    // "Main Camera/Canvas/UI_main" splits into "Main Camera" and "Canvas/UI_main".
    const QString rest = path.section('/', 1);
    QWidget* top = nullptr;
    if (sceneRoot && sceneRoot->objectName() == first) {
        top = sceneRoot.data();
    } else {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == first) {
                top = w;
                break;
            }
        }
    }
    if (!top) return nullptr;
    return rest.isEmpty() ? top : FindChild(top, rest);
}

QWidget* FindChild(QWidget* from, const QString& path) {
    if (!from) return nullptr;
    QWidget* at = from;
    for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
        at = DirectChild(at, name);
        if (!at) return nullptr;
    }
    return at;
}

QWidget* FindByName(const QString& name) {
    QWidget* root = sceneRoot.data();
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    // Searches built widgets at every depth first, so an existing match wins over building one.
    if (QWidget* found = root->findChild<QWidget*>(name)) return found;
    // A screen not built yet is found once it is.
    if (QWidget* canvas =
            root->findChild<QWidget*>(QStringLiteral("Canvas"), Qt::FindDirectChildrenOnly))
        return ChildOnFirstUse(canvas, name);
    return nullptr;
}

}  // namespace engine
