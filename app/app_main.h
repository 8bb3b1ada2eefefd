#pragma once
// The one entry of the reefledger binary: the desktop window, the headless script driver, or
// the prefs/export/import commands, as the command line says.
#include <QWidget>
#include <functional>

namespace app {

// Adds further panels to the canvas after the app's own (tests bring small panels this way).
using ExtraPanels = std::function<void(QWidget* canvas)>;

int RunApp(int argc, char** argv, ExtraPanels extra = {});

}  // namespace app
