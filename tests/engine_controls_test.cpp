// The progress fill's clamp and setting controls without running their listeners.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <cmath>
#include <limits>

#include "engine/controls.h"
#include "engine_test_app.h"

namespace {

// Checks the engine's progress fill, both the value it stores and the pixels it paints, and the
// SetWithoutNotify calls for a toggle and a drop-down. Signal spies stand in for listeners: they
// must count nothing for a silent change and one for an ordinary change after it.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { EngineTestApp(); }
};

TEST_F(ControlsTest, ProgressFillClampsToZeroOne) {
    // Out-of-range input goes to the nearer end, so 1.5 becomes 1. NaN has no nearer end, since
    // comparisons with it are false, and must give 0.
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
}

// What the fill paints: the filled part spans the value's share of the track, from its left
// end; an empty fill paints none of it and a full one all of it.
TEST_F(ControlsTest, ProgressFillPaintsItsShareOfTheTrack) {
    engine::ProgressFill fill;
    fill.resize(200, 12);
    QPalette palette = fill.palette();
    // Pure blue for the track and pure red for the fill let a pixel's colour tell the two apart.
    palette.setColor(QPalette::Mid, QColor(0, 0, 255));
    palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
    fill.setPalette(palette);
    for (double v : {0.0, 0.01, 0.25, 0.5, 1.0}) {
        fill.setValue(v);
        const QImage image = fill.grab().toImage();
        ASSERT_FALSE(image.isNull());
        int filled = 0;
        int firstFilled = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, image.height() / 2);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                ++filled;
                if (firstFilled < 0) firstFilled = x;
            }
        }
        // At 0.25 a 200-pixel image should have about 50 red pixels in its middle row; the margin
        // of 3 leaves room for the edges.
        EXPECT_NEAR(filled, v * image.width(), 3) << "value " << v;
        // At 0 nothing is filled and at 0.01 only about 2 pixels are, so the start is checked from
        // 0.25 up.
        if (v > 0.1) {
            EXPECT_LE(firstFilled, 2) << "the fill starts at the track's left end";
        }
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
    // The spy is attached after the items are added, because the first item moves the current
    // index from -1 to 0 and would be counted.
    QSignalSpy changed(&drop, &QComboBox::currentIndexChanged);
    engine::SetWithoutNotify(&drop, 2);
    EXPECT_EQ(drop.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    drop.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(drop.signalsBlocked());
}

}  // namespace
