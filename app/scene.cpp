#include "app/scene.h"

#include <algorithm>

#include "engine/find.h"
#include "shell/panel_geometry.h"

namespace app {

namespace {

// The canvas: the panels on it place themselves (they fill it or keep to a strip of it), so it
// has no layout of its own.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) { setObjectName("Canvas"); }
};

}  // namespace

Scene BuildScene(const std::function<void(QWidget* canvas)>& replace) {
    Scene scene;
    scene.root = new QWidget;
    scene.root->setObjectName("Main Camera");
    scene.root->setWindowTitle("ReefLedger");
    scene.root->setMinimumSize(kMinWindowWidth, kMinWindowHeight);
    scene.root->setProperty("role", "desk");
    scene.root->setAttribute(Qt::WA_StyledBackground);
    scene.canvas = new Canvas(scene.root);
    // The canvas is the window's whole height and at most a column wide, in the middle.
    shell::FollowParent(scene.canvas, [](const QRect& r) {
        const int width = std::min(r.width(), kMaxColumnWidth);
        return QRect(r.left() + (r.width() - width) / 2, r.top(), width, r.height());
    });
    engine::SetSceneRoot(scene.root);

    if (replace) {
        replace(scene.canvas);
        return scene;
    }
    for (const PanelEntry& entry : ScenePanels()) {
        QWidget* panel = entry.make(scene.canvas);
        panel->setObjectName(entry.name);
        panel->setVisible(entry.shownAtLaunch);
    }
    return scene;
}

}  // namespace app
