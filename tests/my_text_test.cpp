// Labels that localize themselves, and the refresh after a language change.
#include "shell/my_text.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "ui_base_test_scene.h"

namespace {

const char* kTable =
    "id,key,EN,CN\n1,500,Hello,你好\n2,501,Two\\nlines,两\\n行\n3,502,{0} ago,{0}前\n"
    "4,503,Sold {0} items,已售 {0} 件\n";

// A label of this test's own table, whose keys the app's table does not have.
MyText* Label(QWidget* parent, const char* name, const char* key) {
    auto* label = new MyText(parent, name);
    label->String_ID = key;
    return label;
}

class MyTextTest : public ::testing::Test {
protected:
    ShellScene scene{QString::fromUtf8(kTable)};
};

TEST_F(MyTextTest, TakesItsTextWhenItStartsAndWhenShown) {
    auto* early = Label(scene.canvas, "Early", "500");
    scene.root->show();
    EXPECT_EQ(early->text(), "");  // shown before the table is loaded
    Config::G().RegConfig();
    scene.Frame();
    EXPECT_EQ(early->text(), "Hello");

    auto* later = new MyText(scene.canvas, "Later");
    later->String_ID = "501";
    later->hide();
    EXPECT_EQ(later->text(), "");
    later->show();
    EXPECT_EQ(later->text(), "Two\nlines");

    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    later->hide();
    later->show();
    EXPECT_EQ(later->text(), "两\n行");
    EXPECT_EQ(early->text(), "Hello");  // not shown again, not under a refreshed root
}

// The words on each side of a figure keep the room the language's text gives them: a gap where
// it has a space ("12 days ago", "已售 2 件"), none where it has not ("12 天前").
TEST_F(MyTextTest, FigurePartsKeepTheLanguagesSpacing) {
    Config::G().RegConfig();
    struct Case {
        enum_Language language;
        const char* key;
        MyText::Part part;
        const char* text;
        int gap;
    };
    const Case cases[] = {
        {enum_Language::EN, "502", MyText::Part::AfterFigure, "ago", 4},
        {enum_Language::CN, "502", MyText::Part::AfterFigure, "前", 0},
        {enum_Language::CN, "502", MyText::Part::BeforeFigure, "", 0},
        {enum_Language::EN, "503", MyText::Part::BeforeFigure, "Sold", 4},
        {enum_Language::CN, "503", MyText::Part::BeforeFigure, "已售", 4},
        {enum_Language::CN, "503", MyText::Part::AfterFigure, "件", 4},
    };
    for (const Case& c : cases) {
        Data_Center::Instance().ChangeLanuage(c.language, false);
        MyText label(scene.canvas, "Part");
        label.String_ID = c.key;
        label.TextPart = c.part;
        label.FigureGap = 4;
        label.RefreshUI();
        const QMargins margins = label.contentsMargins();
        const int gap = c.part == MyText::Part::AfterFigure ? margins.left() : margins.right();
        EXPECT_EQ(label.text(), QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(gap, c.gap) << c.key << " " << c.text;
    }
}

TEST_F(MyTextTest, NotLocalizedLabelKeepsItsText) {
    Config::G().RegConfig();
    auto* plain = new MyText(scene.canvas, "Plain");
    plain->setText("as laid out");
    Config::G().Trans_Root = scene.canvas;
    scene.Launch();
    scene.Frame();
    Config::G().UpdateAllText();
    plain->RefreshUI();
    EXPECT_EQ(plain->String_ID, "0");
    EXPECT_EQ(plain->text(), "as laid out");
}

TEST_F(MyTextTest, UpdateAllTextRefreshesEveryLabelUnderTheRootHiddenOnesToo) {
    Config::G().RegConfig();
    auto* panel = new QWidget(scene.canvas);
    new QVBoxLayout(panel);
    auto* shown = Label(panel, "Shown", "500");
    auto* hiddenParent = new QWidget(panel);
    hiddenParent->hide();
    auto* hidden = Label(hiddenParent, "Hidden", "500");
    auto* outside = Label(scene.root.get(), "Outside", "500");
    scene.Launch();
    scene.Frame();
    ASSERT_EQ(shown->text(), "Hello");

    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    Config::G().UpdateAllText();  // no root: nothing
    EXPECT_EQ(shown->text(), "Hello");

    Config::G().Trans_Root = scene.canvas;
    Config::G().UpdateAllText();
    EXPECT_EQ(shown->text(), "你好");
    EXPECT_EQ(hidden->text(), "你好");
    EXPECT_EQ(outside->text(), "Hello");
}

}  // namespace
