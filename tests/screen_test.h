#pragma once
// A screen on the real store, as its tests drive it: a fixed clock, a scene with the
// repository's table loaded, the screen under test (hidden until opened), any further panels
// the test asks for, and launch.
#include <gtest/gtest.h>

#include <memory>

#include "core/clock.h"
#include "core/tick.h"
#include "screens/kit/list_area.h"
#include "ui_base_test_scene.h"

template <class Panel>
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::int64_t start = LocalStart();
        clock_ = std::make_shared<core::FixedClock>(start, start - kTicksPerHour);
        core::SetClock(clock_);
        scene_ = std::make_unique<ShellScene>();
        Config::G().RegConfig();
        panel_ = new Panel(scene_->canvas);
        panel_->hide();
        AddPanels(scene_->canvas);
        scene_->Launch();
    }

    void TearDown() override {
        scene_.reset();
        core::SetClock(nullptr);
    }

    // The local time at launch; UTC is an hour behind it.
    virtual std::int64_t LocalStart() const { return TicksFromDate(2026, 3, 10, 9, 30); }
    // Further panels of the scene, made before launch: the bottom menu (whose first showing
    // builds the registry), a picker, a stand-in.
    virtual void AddPanels(QWidget* canvas) { (void)canvas; }

    static Data_Center& DC() { return Data_Center::Instance(); }

    std::shared_ptr<core::FixedClock> clock_;
    std::unique_ptr<ShellScene> scene_;
    Panel* panel_ = nullptr;
};

// Whether row index of the list stands whole inside the list's view, without scrolling to it.
inline bool InView(const kit::ListArea* area, int index) {
    const QWidget* row = area->RowWidget(index);
    return row && row->isVisible() && area->viewport()->rect().contains(row->geometry());
}
