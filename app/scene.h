#pragma once
// The one scene: the root "Main Camera" (the window) holding the canvas "Canvas", whose
// children are the panels, made at launch and then only shown and hidden.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/enum_ui.h"

namespace app {

// The window: phone-sized and portrait, resizable down to the smallest size at which every
// screen still works.
inline constexpr int kWindowWidth = 420;
inline constexpr int kWindowHeight = 860;
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 640;
// The widest the app's column grows: a wider window keeps it centred, figures beside their
// labels, the bottom menu under it.
inline constexpr int kMaxColumnWidth = 640;

// One panel of the scene: its object name under the canvas (the name the registry looks
// for), how to make it, whether it is shown at launch, and whether a launch may leave it to be
// made the first time it is used (opened, or reached by a path).
struct PanelEntry {
    QString name;
    std::function<QWidget*(QWidget* canvas)> make;
    bool shownAtLaunch = false;
    bool onFirstUse = false;
};

// The entry, made on first use.
inline PanelEntry OnFirstUse(PanelEntry entry) {
    entry.onFirstUse = true;
    return entry;
}

template <class T>
PanelEntry Panel(const char* name, bool shownAtLaunch = false) {
    return {QString::fromLatin1(name), [](QWidget* canvas) -> QWidget* { return new T(canvas); },
            shownAtLaunch};
}

// A registered panel: its name is its identifier's (T::kId).
template <class T>
PanelEntry Panel(bool shownAtLaunch = false) {
    return {NameOf(T::kId), [](QWidget* canvas) -> QWidget* { return new T(canvas); },
            shownAtLaunch};
}

// The app's panels in sibling order (scene_panels.cpp).
std::vector<PanelEntry> ScenePanels();

struct Scene {
    QWidget* root = nullptr;    // "Main Camera", the top-level window; owned by the caller
    QWidget* canvas = nullptr;  // "Canvas"
};

// How much of the scene a build makes: every panel, or only those a launch shows at once and
// the others on first use (each in its place among its siblings).
enum class PanelsMade { All, OnFirstUse };

// Builds the root, the canvas and the panels of ScenePanels(), or instead the panels that
// replace makes; makes the root the engine's scene root. Nothing is shown yet.
Scene BuildScene(const std::function<void(QWidget* canvas)>& replace = {},
                 PanelsMade made = PanelsMade::All);

}  // namespace app
