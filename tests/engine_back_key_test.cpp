// The back key: one press is seen once, and Escape or a device's back key press it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>

#include "engine/back_key.h"
#include "engine_test_app.h"

namespace {

// Checks that a back press is held as one pending flag that reading clears, and that BackKeyFilter
// sets it from key events. Press sends both halves of a keystroke synchronously, so the filter and
// the widget have handled them when it returns.
void Press(QWidget* target, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// A widget that records the keys that reach it.
class KeyTarget : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineTestApp();
        // The pending press outlives a test, so one left by an earlier test is dropped here.
        engine::ConsumeBackKey();
    }
};

TEST_F(BackKeyTest, APressIsSeenOnce) {
    EXPECT_FALSE(engine::ConsumeBackKey());
    engine::PressBackKey();
    engine::PressBackKey();
    EXPECT_TRUE(engine::ConsumeBackKey());
    EXPECT_FALSE(engine::ConsumeBackKey()) << "two presses before a frame count as one";
}

TEST_F(BackKeyTest, EscapeAndTheDeviceBackKeyPressItOtherKeysDoNot) {
    engine::BackKeyFilter filter;
    // Installed on the application, the filter sees an event before the widget it is sent to.
    EngineTestApp().installEventFilter(&filter);
    KeyTarget input;
    Press(&input, Qt::Key_A, "a");
    EXPECT_FALSE(engine::ConsumeBackKey());
    EXPECT_EQ(input.keys, QList<int>{Qt::Key_A}) << "other keys go on to the widget";
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        Press(&input, key);
        EXPECT_TRUE(engine::ConsumeBackKey()) << key;
    }
    EXPECT_EQ(input.keys.size(), 1) << "the back keys stop at the filter";
    // With the filter gone, the same Escape no longer counts as a back press.
    EngineTestApp().removeEventFilter(&filter);
    Press(&input, Qt::Key_Escape);
    EXPECT_FALSE(engine::ConsumeBackKey());
}

}  // namespace
