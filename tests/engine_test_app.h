#pragma once
// One offscreen QApplication for the engine's tests, made on first use and kept to the end:
// destroying it among the static destructors would race Qt's own (the input devices).
#include <QApplication>
#include <cstdlib>

inline QApplication& EngineTestApp() {
    static int argc = 1;
    static char name[] = "engine_test";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
