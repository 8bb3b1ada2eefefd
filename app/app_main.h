#pragma once
// The one entry of the reefledger binary: the desktop window, the headless script driver, or
// the prefs/export/import commands, as the command line says.
#include <QWidget>
#include <functional>

namespace app {

// Puts panels on the canvas in place of the app's own (tests bring small panels this way).
using PanelMaker = std::function<void(QWidget* canvas)>;

int RunApp(int argc, char** argv, PanelMaker panels = {});

}  // namespace app
