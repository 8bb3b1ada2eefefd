// Every localized label of the app's scene, as the scene builds it, resolves to a text in both
// languages of the table compiled into the build.
#include <gtest/gtest.h>

#include <memory>

#include "app/scene.h"
#include "platform/resources.h"
#include "shell/my_text.h"
#include "ui_base_test_scene.h"

namespace {

TEST(LocalizationSceneTest, EveryLabelOfEveryPanelHasBothTexts) {
    ASSERT_TRUE(platform::HasResourceText("config/localization"));
    ShellScene fixture;
    Config::ResetForTests();  // the build's own resource
    Config::G().RegConfig();
    ASSERT_FALSE(Config::G().cfg_Language.empty());

    app::Scene scene = app::BuildScene();
    std::unique_ptr<QWidget> root(scene.root);
    const auto labels = scene.canvas->findChildren<MyText*>();
    EXPECT_GT(labels.size(), 10);
    for (MyText* label : labels) {
        if (label->String_ID == "0") continue;
        QString path = label->objectName();
        for (QWidget* w = label->parentWidget(); w && w != scene.canvas; w = w->parentWidget())
            path = w->objectName() + "/" + path;
        EXPECT_FALSE(Config::G().GetlocalizationByEn(label->String_ID).trimmed().isEmpty())
            << "no English text for \"" << label->String_ID.toStdString() << "\" at "
            << path.toStdString();
        EXPECT_FALSE(Config::G().GetlocalizationByCn(label->String_ID).trimmed().isEmpty())
            << "no Chinese text for \"" << label->String_ID.toStdString() << "\" at "
            << path.toStdString();
    }
    root.reset();
    engine::SetSceneRoot(nullptr);
}

}  // namespace
