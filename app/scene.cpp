#include "app/scene.h"

#include <QVBoxLayout>

#include "engine/find.h"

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
    auto* layout = new QVBoxLayout(scene.root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scene.canvas = new Canvas(scene.root);
    layout->addWidget(scene.canvas);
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
