// The icon picker on the build's pictures: every picture of a folder in numeric order, on the
// background the caller asks for; a choice reaches the caller once and hides the picker; the
// rows are reused from one opening to the next, whatever the folder.
#include "screens/pickers/ui_set_icon.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/resources.h"
#include "shell/ui_main_menu.h"
#include "screen_test.h"

namespace {

class Receiver : public UI_Base {
public:
    explicit Receiver(QWidget* parent) : UI_Base(parent) { setObjectName("Receiver"); }
    void SetIcon(const QString& strIcon) override { received.push_back(strIcon); }
    std::vector<QString> received;
};

class IconPickerTest : public ScreenTest<UI_Set_icon> {
protected:
    void AddPanels(QWidget* canvas) override {
        new UI_MainMenu(canvas);
        receiver_ = new Receiver(canvas);
    }

    // The names and backgrounds of every row, first to last, each scrolled into view.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < panel_->Count(); ++i) {
            const auto* tile = qobject_cast<SetIconChild*>(panel_->FindList("ShowList")->at(i));
            names.push_back(tile->strIconName.toStdString());
        }
        return names;
    }
    int Rows() const { return static_cast<int>(panel_->findChildren<SetIconChild*>().size()); }

    Receiver* receiver_ = nullptr;
};

TEST_F(IconPickerTest, EveryFolderOffersAtLeastThirtyPicturesInNumericOrder) {
    for (int folder : {UI_Set_icon::kCreaturePictures, UI_Set_icon::kEquipmentPictures}) {
        ASSERT_TRUE(UI_Set_icon::Pick(receiver_, folder, 0));
        const std::vector<std::string> names = Names();
        EXPECT_GE(names.size(), 30u);
        EXPECT_EQ(names.size(),
                  platform::PictureNames(folder == 1 ? "icon/" : "equip/").size());
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i], std::to_string(i + 1)) << "folder " << folder;
    }
}

TEST_F(IconPickerTest, EveryRowShowsTheBackgroundAskedFor) {
    for (int background : {0, 1, 2}) {
        UI_Set_icon::Pick(receiver_, UI_Set_icon::kCreaturePictures, background);
        for (int i : {0, panel_->Count() - 1}) {
            auto* tile = qobject_cast<SetIconChild*>(panel_->FindList("ShowList")->at(i));
            for (int b = 0; b < 3; ++b)
                EXPECT_EQ(tile->Obj_Icon[b]->isVisibleTo(tile), b == background) << i;
        }
    }
}

TEST_F(IconPickerTest, AChoiceReachesTheCallerOnceAndHidesThePicker) {
    UI_Set_icon::Pick(receiver_, UI_Set_icon::kEquipmentPictures, 0);
    auto* tile = qobject_cast<SetIconChild*>(panel_->FindList("ShowList")->at(11));
    tile->Btn_Sel->click();
    EXPECT_EQ(receiver_->received, (std::vector<QString>{"12"}));
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_EQ(panel_->GetIcon(), "12");
    // The rows stay filled until the next opening.
    EXPECT_EQ(tile->strIconName, "12");
    EXPECT_EQ(panel_->Count(), static_cast<int>(platform::PictureNames("equip/").size()));
}

TEST_F(IconPickerTest, OpeningsForCreaturesEquipmentAndCreaturesReuseTheSameRows) {
    UI_Set_icon::Pick(receiver_, UI_Set_icon::kCreaturePictures, 1);
    Names();
    const int made = Rows();
    UI_Set_icon::Pick(receiver_, UI_Set_icon::kEquipmentPictures, 0);
    Names();
    UI_Set_icon::Pick(receiver_, UI_Set_icon::kCreaturePictures, 1);
    const std::vector<std::string> names = Names();
    EXPECT_EQ(Rows(), made);
    // No row shows twice: every tile in view holds a picture of its own.
    std::set<std::string> shown;
    for (SetIconChild* tile : panel_->findChildren<SetIconChild*>()) {
        if (!tile->isVisibleTo(panel_)) continue;
        EXPECT_TRUE(shown.insert(tile->strIconName.toStdString()).second)
            << tile->strIconName.toStdString();
    }
    EXPECT_EQ(names.front(), "1");
}

}  // namespace
