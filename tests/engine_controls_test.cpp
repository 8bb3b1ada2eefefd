// The progress fill's clamp and setting controls without running their listeners.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <cmath>
#include <limits>

#include "engine/controls.h"
#include "engine_test_app.h"

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { EngineTestApp(); }
};

TEST_F(ControlsTest, ProgressFillClampsToZeroOne) {
    struct Case {
        double in, out;
    } cases[] = {{0.25, 0.25},
                 {0, 0},
                 {1, 1},
                 {-0.5, 0},
                 {1.5, 1},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 1},
                 {-std::numeric_limits<double>::infinity(), 0}};
    engine::ProgressFill fill;
    for (const auto& c : cases) {
        fill.setValue(c.in);
        EXPECT_EQ(fill.value(), c.out) << "in " << c.in;
        EXPECT_EQ(fill.property("value").toDouble(), c.out) << "in " << c.in;
    }
    // Painting at the ends of the range must not fail.
    fill.resize(200, 12);
    for (double v : {0.0, 0.01, 1.0}) {
        fill.setValue(v);
        EXPECT_FALSE(fill.grab().isNull());
    }
}

TEST_F(ControlsTest, SetWithoutNotifyChangesTheToggleButNotItsListeners) {
    QCheckBox toggle;
    QSignalSpy toggled(&toggle, &QCheckBox::toggled);
    engine::SetWithoutNotify(&toggle, true);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 0);
    // The listener still hears the user afterwards.
    toggle.click();
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggled.count(), 1);
}

TEST_F(ControlsTest, SetWithoutNotifyChangesTheDropDownButNotItsListeners) {
    QComboBox drop;
    drop.addItems({"a", "b", "c"});
    QSignalSpy changed(&drop, &QComboBox::currentIndexChanged);
    engine::SetWithoutNotify(&drop, 2);
    EXPECT_EQ(drop.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    drop.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(drop.signalsBlocked());
}

}  // namespace
