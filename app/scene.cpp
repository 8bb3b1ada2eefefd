#include "app/scene.h"

#include <algorithm>

#include "engine/find.h"
#include "engine/first_use.h"
#include "shell/panel_geometry.h"

namespace app {

namespace {

// The canvas: the panels on it place themselves (they fill it or keep to a strip of it), so it
// has no layout of its own.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) { setObjectName("Canvas"); }
};

// Makes the panel of entry i in its place: under the first later sibling that exists.
QWidget* MakePanel(const std::vector<PanelEntry>& entries, std::size_t i, QWidget* canvas) {
    QWidget* panel = entries[i].make(canvas);
    panel->setObjectName(entries[i].name);
    panel->setVisible(entries[i].shownAtLaunch);
    for (std::size_t later = i + 1; later < entries.size(); ++later) {
        if (QWidget* above =
                canvas->findChild<QWidget*>(entries[later].name, Qt::FindDirectChildrenOnly)) {
            panel->stackUnder(above);
            break;
        }
    }
    return panel;
}

}  // namespace

Scene BuildScene(const std::function<void(QWidget* canvas)>& replace, PanelsMade made) {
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
    engine::SetMadeOnFirstUse(nullptr, {}, {});
    auto entries = std::make_shared<const std::vector<PanelEntry>>(ScenePanels());
    QStringList later;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const PanelEntry& entry = (*entries)[i];
        if (made == PanelsMade::OnFirstUse && entry.onFirstUse && !entry.shownAtLaunch)
            later.append(entry.name);
        else
            MakePanel(*entries, i, scene.canvas);
    }
    if (!later.isEmpty()) {
        QWidget* canvas = scene.canvas;
        engine::SetMadeOnFirstUse(canvas, later, [entries, canvas](const QString& name) {
            for (std::size_t i = 0; i < entries->size(); ++i)
                if ((*entries)[i].name == name) return MakePanel(*entries, i, canvas);
            return static_cast<QWidget*>(nullptr);
        });
    }
    return scene;
}

}  // namespace app
