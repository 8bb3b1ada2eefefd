#include "app/scene.h"

#include <QEvent>
#include <algorithm>

#include "engine/find.h"
#include "engine/first_use.h"
#include "shell/panel_geometry.h"

namespace app {

namespace {

// The canvas: the panels on it place themselves (they fill it or keep to a strip of it), so it
// has no layout of its own. It marks the panels that were raised since they were made, which no
// longer stand in their sibling order.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) { setObjectName("Canvas"); }

    void Watch(QWidget* panel) { panel->installEventFilter(this); }
    static bool Raised(const QObject* panel) { return panel->property(kRaised).toBool(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) watched->setProperty(kRaised, true);
        return QWidget::eventFilter(watched, event);
    }

private:
    static constexpr const char* kRaised = "raisedSinceMade";
};

// Makes the panel of entry i in its place, the one it would have in a scene built whole: above
// the earlier panels that kept their order, under the first later one, and under every panel
// raised since it was made (raising puts a panel above all the others).
QWidget* MakePanel(const std::vector<PanelEntry>& entries, std::size_t i, Canvas* canvas) {
    QWidget* panel = entries[i].make(canvas);
    panel->setObjectName(entries[i].name);
    panel->setVisible(entries[i].shownAtLaunch);
    const auto comesLater = [&](const QString& name) {
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (entries[j].name == name) return true;
        return false;
    };
    for (QObject* child : canvas->children()) {  // bottom to top
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == panel) continue;
        if (Canvas::Raised(sibling) || comesLater(sibling->objectName())) {
            panel->stackUnder(sibling);
            break;
        }
    }
    canvas->Watch(panel);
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
    auto* canvas = new Canvas(scene.root);
    scene.canvas = canvas;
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
            MakePanel(*entries, i, canvas);
    }
    if (!later.isEmpty()) {
        engine::SetMadeOnFirstUse(canvas, later, [entries, canvas](const QString& name) {
            for (std::size_t i = 0; i < entries->size(); ++i)
                if ((*entries)[i].name == name) return MakePanel(*entries, i, canvas);
            return static_cast<QWidget*>(nullptr);
        });
    }
    return scene;
}

}  // namespace app
