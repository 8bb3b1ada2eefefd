#pragma once
// A scene for the screen benchmarks: the bench store (bench_store.h) holding a generated save
// record, and "Main Camera/Canvas" at the window's size with the bottom menu, whose registry
// the screens' navigation uses. The benchmark adds the panels it measures to canvas before
// Show().
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "bench/bench_store.h"
#include "bench/save_record_generator.h"
#include "engine/find.h"
#include "shell/ui_main_menu.h"

class BenchScene {
public:
    explicit BenchScene(const SaveRecordShape& shape)
        : store_(MakeHeavySaveRecordJson(shape)), ok(store_.ok) {
        canvas.setObjectName("Canvas");
        root_.setObjectName("Main Camera");
        canvas.setParent(&root_);
        root_.resize(420, 860);
        canvas.resize(420, 860);
        new UI_MainMenu(&canvas);
        engine::SetSceneRoot(&root_);
    }
    ~BenchScene() { engine::SetSceneRoot(nullptr); }

    // Shows the window once the benchmark's panels are on the canvas (the menu builds its
    // registry at its first showing).
    void Show() {
        root_.show();
        QApplication::processEvents();
    }

private:
    BenchStore store_;

public:
    bool ok = false;

private:
    QWidget root_;

public:
    QWidget canvas;
};
