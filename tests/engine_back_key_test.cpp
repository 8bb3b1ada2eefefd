// The back key: one press is seen once, and Escape or a device's back key press it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>

#include "engine/back_key.h"
#include "engine_test_app.h"

namespace {

void Press(QWidget* target, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineTestApp();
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
    EngineTestApp().installEventFilter(&filter);
    QLineEdit input;
    input.show();
    Press(&input, Qt::Key_A, "a");
    EXPECT_FALSE(engine::ConsumeBackKey());
    EXPECT_EQ(input.text(), "a");
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) {
        Press(&input, key);
        EXPECT_TRUE(engine::ConsumeBackKey()) << key;
    }
    EngineTestApp().removeEventFilter(&filter);
    Press(&input, Qt::Key_Escape);
    EXPECT_FALSE(engine::ConsumeBackKey());
}

}  // namespace
