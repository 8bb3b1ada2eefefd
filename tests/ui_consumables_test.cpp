// The consumables list and its editor on the real store, for what the scenarios cannot reach:
// leaving the list closes the editor with it, and deleting a record that is gone already
// changes nothing.
#include "screens/dashboard/ui_consumables.h"

#include <gtest/gtest.h>

#include "screen_test.h"
#include "screens/dashboard/consumable_child.h"
#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/kit/elided_label.h"
#include "shell/ui_main_menu.h"

namespace {

class ConsumablesListTest : public ScreenTest<UI_Consumables> {
protected:
    void AddPanels(QWidget* canvas) override { new UI_MainMenu(canvas); }
};

TEST_F(ConsumablesListTest, LeavingTheListClosesItsEditor) {
    panel_->OpenUI();
    panel_->Btn_AddCallBack();
    ASSERT_TRUE(panel_->_EditUI->isVisible());
    panel_->CloseUI();  // a menu section closes every panel
    panel_->OpenUI();
    EXPECT_FALSE(panel_->_EditUI->isVisible());
}

TEST_F(ConsumablesListTest, DeletingARecordThatIsGoneChangesNothing) {
    auto kept = std::make_shared<Data_Consumables>();
    kept->strName = "kept";
    Data_Center::Instance().AddConusemData(kept);
    panel_->OpenUI();
    panel_->_EditUI->_ChildData = std::make_shared<Data_Consumables>();
    panel_->_EditUI->_ChildData->nID = kept->nID + 1;
    panel_->_EditUI->bCreateNew = false;
    panel_->_EditUI->OpenUI();
    scene_->log.clear();
    panel_->_EditUI->BtnOk_CallBack();
    ASSERT_EQ(Data_Center::Instance().GetConsumableList().size(), 1u);
    EXPECT_EQ(Data_Center::Instance().GetConsumableList()[0], kept);
    for (const auto& line : scene_->log) EXPECT_NE(line.rfind("Save To Local", 0), 0u) << line;
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->ShowList().size(), 1);
}

TEST_F(ConsumablesListTest, ALongNameOrNoteStaysInsideItsRow) {
    auto record = std::make_shared<Data_Consumables>();
    record->strName =
        "Two-part alkalinity and calcium supplement, the refill bottle from the big canister "
        "that stands in the cabinet under the sump";
    record->strNote = "Shake_well_before_dosing_and_keep_the_cap_closed_between_doses_always";
    Data_Center::Instance().AddConusemData(record);
    panel_->OpenUI();
    ASSERT_EQ(panel_->ShowList().size(), 1);
    // The row asks for no more width than the window has, whatever its texts.
    EXPECT_LE(panel_->ShowList()[0]->minimumSizeHint().width(), scene_->canvas->width());
}

// A name of 500 characters: the editor takes 200 of them, and the row shows two lines of it
// with an ellipsis, whatever the length, while the editor and the driver read it whole.
TEST_F(ConsumablesListTest, AVeryLongNameStopsAtTwoLinesInItsRow) {
    QString name;
    while (name.size() < 500) name += "Two-part alkalinity and calcium supplement ";
    name.truncate(500);
    panel_->OpenUI();
    panel_->Btn_AddCallBack();
    panel_->_EditUI->Input_Name->setText(name);
    EXPECT_EQ(panel_->_EditUI->Input_Name->text(), name.left(200));
    panel_->_EditUI->BtnSave_CallBack();
    ASSERT_EQ(panel_->ShowList().size(), 1);
    auto* title = qobject_cast<kit::ElidedLabel*>(panel_->ShowList()[0]->Text_Name);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), name.left(200));
    const int line = QFontMetrics(title->font()).lineSpacing();
    EXPECT_LE(title->heightForWidth(scene_->canvas->width() / 2),
              2 * line + title->contentsMargins().top() + title->contentsMargins().bottom());
    title->resize(scene_->canvas->width() / 2, title->heightForWidth(scene_->canvas->width() / 2));
    EXPECT_TRUE(title->IsElided());
}

TEST_F(ConsumablesListTest, TheEditorShowsTheStartOfALongName) {
    auto record = std::make_shared<Data_Consumables>();
    record->strName =
        "Two-part alkalinity and calcium supplement, the refill bottle under the sump";
    record->strNote = "Shake well before dosing and keep the cap closed between the doses";
    Data_Center::Instance().AddConusemData(record);
    panel_->OpenUI();
    panel_->ShowList()[0]->Btn_Edit_CallBack();
    EXPECT_EQ(panel_->_EditUI->Input_Name->cursorPosition(), 0);
    EXPECT_EQ(panel_->_EditUI->Input_Note->cursorPosition(), 0);
}

}  // namespace
