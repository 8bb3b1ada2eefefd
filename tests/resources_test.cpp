#include "platform/resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(REEF_SOURCE_DIR) / "assets";

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "resources_test";
    static char* argv[] = {name, nullptr};
    // Like every fixture: no display needed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every shipped file is compiled in under its path in the assets folder, byte for byte.
TEST(Resources, EveryAssetIsCompiledInUnderItsPath) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const std::string relative = fs::relative(entry.path(), kAssets).string();
        const std::string extension = entry.path().extension().string();
        const bool shipped = (relative.rfind("config/", 0) == 0 && extension == ".csv") ||
                             (relative.rfind("pictures/", 0) == 0 && extension == ".png") ||
                             extension == ".qss";
        if (!entry.is_regular_file() || !shipped) continue;
        QFile resource(QString::fromStdString(":/" + relative));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << relative;
        EXPECT_EQ(resource.readAll().toStdString(), ReadFile(entry.path())) << relative;
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(Resources, TextsByNameWithoutExtension) {
    const fs::path table = kAssets / "config" / "localization.csv";
    if (fs::exists(table)) {
        EXPECT_TRUE(platform::HasResourceText("config/localization"));
        EXPECT_EQ(platform::ResourceText("config/localization"), ReadFile(table));
    }
    EXPECT_FALSE(platform::HasResourceText("config/none"));
    EXPECT_EQ(platform::ResourceText("config/none"), "");
}

// A folder's pictures by name: one by folder and name, all of them with their names in name
// order, and a null picture for a name that is not there.
TEST(Resources, PicturesByFolderAndName) {
    App();
    for (const char* folder : {"icon", "equip", "image", "ui"}) {
        SCOPED_TRACE(folder);
        std::vector<std::string> expected;
        if (fs::is_directory(kAssets / "pictures" / folder)) {
            for (const auto& entry : fs::directory_iterator(kAssets / "pictures" / folder))
                if (entry.path().extension() == ".png") expected.push_back(entry.path().stem());
        }
        std::sort(expected.begin(), expected.end());
        const std::string withSlash = std::string(folder) + "/";
        EXPECT_EQ(platform::PictureNames(withSlash), expected);
        const auto pictures = platform::Pictures(withSlash);
        ASSERT_EQ(pictures.size(), expected.size());
        for (size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_EQ(pictures[i].first, expected[i]);
            EXPECT_FALSE(pictures[i].second.isNull()) << expected[i];
            // Read as a PNG straight away, a picture is the one a reader that finds the format
            // itself gives.
            const QString path = QString(":/pictures/%1/%2.png")
                                     .arg(folder, QString::fromStdString(expected[i]));
            EXPECT_EQ(pictures[i].second.toImage(), QPixmap(path).toImage()) << expected[i];
        }
        if (!expected.empty()) {
            EXPECT_FALSE(platform::Picture(withSlash, expected.front()).isNull());
            EXPECT_TRUE(platform::HasPicture(folder, expected.front()));
        }
        EXPECT_TRUE(platform::Picture(withSlash, "no-such-picture").isNull());
        EXPECT_FALSE(platform::HasPicture(withSlash, "no-such-picture"));
    }
}

}  // namespace
