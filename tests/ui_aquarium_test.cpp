// The tank screen and its overview on the real store, for what the scenarios cannot reach:
// tanks with livestock and equipment placed in them (whose screens build them elsewhere), the
// usage log, the identity a new tank takes, a reused row, and the closing of the sub-panels.
#include "screens/aquariums/ui_aquarium.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include "screens/aquariums/ui_aquarium_add_edit.h"
#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/aquariums/ui_maintenance_add_edit.h"
#include "screens/aquariums/ui_maintenance_list.h"
#include "screens/kit/list_area.h"
#include "shell/config.h"
#include "store/data_center.h"
#include "tank_screen_test.h"

namespace {

TEST_F(TankScreenTest, TankRowsShowTheirFiguresAndTheCountdown) {
    const auto fish = AddCreature("Clownfish", 0, 38, 200);
    const auto coral = AddCreature("Hammer coral", 1, 85, 100);
    const auto pump = AddItem("Return pump", 180, 150);
    const auto reef = AddTank("Reef", Now() - 2 * kTicksPerDay - 23 * kTicksPerHour);
    Place(*reef, *fish);
    Place(*reef, *coral);
    Place(*reef, *pump);
    reef->AddNode(987654321, 0, 1, 0, 500);  // a creature that is gone: counted, costs nothing
    reef->ValueList = {std::make_shared<Data_CustomNode>(), std::make_shared<Data_CustomNode>()};
    DC().MarkChanged(*reef);
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    entry->CreateTime = Now() - 36 * kTicksPerHour;
    DC().AddMaintenance(*reef, entry);
    AddTank("Quarantine", Now() + 5 * kTicksPerHour);
    fish->nPrice = 40;  // the current price counts, not the one when placed
    DC().MarkChanged(*fish);

    panel_->OpenUI();
    ASSERT_EQ(panel_->List().Count(), 3);
    EXPECT_TRUE(Row(2)->bCreateNew);
    EXPECT_TRUE(Row(2)->AddObj->isVisibleTo(panel_));
    Aquarium_Child* row = Row(0);
    EXPECT_FALSE(row->AddObj->isVisibleTo(panel_));
    EXPECT_EQ(row->Text_Name->text(), "Reef");
    EXPECT_EQ(row->Text_Creature->text(), "3");
    EXPECT_EQ(row->Text_Device->text(), "1");
    EXPECT_EQ(row->Text_Cost->text(), "328");  // the tank's own 23, and 40 + 85 + 180
    EXPECT_EQ(row->Text_Day->text(), "2 days");
    EXPECT_EQ(row->Text_Amount->text(), "2");
    EXPECT_EQ(row->Text_Maintenance->text(), "1");
    EXPECT_NEAR(row->TimeBar->value(), 1 - 36.0 / 168, 1e-6);
    EXPECT_EQ(row->Text_MaintenanceDay->text(), "6 days");
    // Set up five hours ahead: 0 days; no log: an empty bar and no count.
    EXPECT_EQ(Row(1)->Text_Day->text(), "0 days");
    EXPECT_EQ(Row(1)->TimeBar->value(), 0);
    EXPECT_EQ(Row(1)->Text_MaintenanceDay->text(), "");

    // The row that counted the reef's days, filled again without an entry, counts nothing.
    reef->MaintenancesList.clear();
    panel_->RefreshUI();
    EXPECT_EQ(Row(0)->Text_MaintenanceDay->text(), "");
    EXPECT_EQ(Row(0)->TimeBar->value(), 0);
}

TEST_F(TankScreenTest, ANewTankTakesTheMomentOfSavingAsItsIdentityAndIsLoggedOnce) {
    panel_->OpenUI();
    Row(0)->BtnCreate_CallBack();
    UI_Aquarium_Add_edit* editor = panel_->UI_AddEditUI();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_FALSE(editor->DelObj->isVisibleTo(editor));
    const std::int64_t pressed = Now();
    editor->Input_Name->setText("Display");
    editor->Input_Price->setText("");
    clock_->Advance(kTicksPerMinute);
    ASSERT_TRUE(editor->CallHandler("BtnSave_CallBack"));

    ASSERT_EQ(DC().GetAllAquarium().size(), 1u);
    const auto tank = DC().GetAllAquarium()[0];
    EXPECT_EQ(tank->nID, Now());
    EXPECT_EQ(tank->CreateTime, pressed);  // the set-up date the editor held
    EXPECT_EQ(tank->nPrice, 0);
    EXPECT_EQ(Sent("aquarium"), 1);
    EXPECT_FALSE(editor->isVisible());
    ASSERT_TRUE(Overview()->isVisible());
    EXPECT_EQ(Overview()->ChildData, tank);
    EXPECT_EQ(panel_->List().Count(), 2);

    // Saving it again changes it and sends nothing.
    Overview()->BtnSet_CallBack();
    editor->Input_Price->setText("");
    editor->Input_Name->setText("Display reef");
    ASSERT_TRUE(editor->CallHandler("BtnSave_CallBack"));
    EXPECT_EQ(DC().GetAllAquarium().size(), 1u);
    EXPECT_EQ(tank->strName, "Display reef");
    EXPECT_EQ(Sent("aquarium"), 1);
}

TEST_F(TankScreenTest, ANewTankOpenedAfterEditingAnotherStartsFromItsTexts) {
    const auto reef = AddTank("Reef", Now() - 30 * kTicksPerDay);
    reef->nType = 2;
    reef->strAcquired = "Shop";
    reef->strCapacity = "300 L";
    reef->nPrice = 1450;
    DC().MarkChanged(*reef);
    panel_->OpenUI();
    Row(0)->BtnView_CallBack();
    Overview()->BtnSet_CallBack();
    UI_Aquarium_Add_edit* editor = panel_->UI_AddEditUI();
    EXPECT_EQ(editor->Input_Type->currentIndex(), 2);
    editor->CloseUI();
    clock_->Advance(kTicksPerHour);
    Row(1)->BtnCreate_CallBack();
    EXPECT_TRUE(editor->bCreateNew);
    EXPECT_EQ(editor->Input_Name->text(), "Reef");
    EXPECT_EQ(editor->Input_Acquired->text(), "Shop");
    EXPECT_EQ(editor->Input_Price->text(), "1450");
    EXPECT_EQ(editor->Input_Capacity->text(), "300 L");
    EXPECT_EQ(editor->Input_Type->currentIndex(), 0);
    EXPECT_EQ(editor->GetCreateTime(), Now());
}

TEST_F(TankScreenTest, APriceThatIsNotAWholeNumberSavesNothing) {
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    panel_->UI_AddEditUI()->Edit(reef);
    panel_->UI_AddEditUI()->Input_Price->setText("12.5");
    panel_->UI_AddEditUI()->CallHandler("BtnSave_CallBack");
    EXPECT_TRUE(panel_->UI_AddEditUI()->isVisible());
    EXPECT_EQ(reef->nPrice, 23);
    panel_->UI_AddEditUI()->Input_Price->setText("１２");  // full-width digits
    panel_->UI_AddEditUI()->CallHandler("BtnSave_CallBack");
    EXPECT_EQ(reef->nPrice, 12);
}

TEST_F(TankScreenTest, DeletingAsksFirstThenClosesTheOverviewAndTheEditor) {
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    Row(0)->BtnView_CallBack();
    Overview()->BtnSet_CallBack();
    UI_Aquarium_Add_edit* editor = panel_->UI_AddEditUI();
    editor->BtnDel_CallBack();
    ASSERT_TRUE(message_->isVisible());
    message_->BtnCancel_CallBack();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(DC().GetAllAquarium().size(), 1u);

    editor->BtnDel_CallBack();
    message_->BtnOk_CallBack();
    EXPECT_TRUE(DC().GetAllAquarium().empty());
    EXPECT_EQ(platform::Prefs().GetString(Data_Center::kSaveKey).find("\"strName\":\"Reef\""),
              std::string::npos);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(Overview()->isVisible());
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(panel_->List().Count(), 1);
}

TEST_F(TankScreenTest, TheOverviewListsCreaturesThenEquipmentLatestPurchaseFirst) {
    const auto fish = AddCreature("Clownfish", 0, 38, 200);
    const auto coral = AddCreature("Hammer coral", 1, 85, 100);
    const auto pump = AddItem("Return pump", 180, 150);
    const auto light = AddItem("LED light", 640, 10);
    coral->bDead = true;
    DC().MarkChanged(*coral);
    light->bSell = true;
    DC().MarkChanged(*light);
    const auto reef = AddTank("Reef", Now());
    for (const auto& c : {fish, coral}) Place(*reef, *c);
    for (const auto& e : {pump, light}) Place(*reef, *e);
    panel_->OpenUI();
    Overview()->Open(reef);
    auto& rows = Overview()->List();
    ASSERT_EQ(rows.Count(), 5);
    const char* order[] = {"Hammer coral", "Clownfish", "LED light", "Return pump"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows.Reveal(i)->Text_Name->text(), order[i]) << i;
    UI_Aquarium_View_Node* row = rows.Reveal(0);
    EXPECT_TRUE(row->Obj_DeadIcon->isVisibleTo(row));
    EXPECT_TRUE(row->Obj_Icon[2]->isVisibleTo(row));  // the coral badge
    EXPECT_FALSE(row->Obj_Icon[1]->isVisibleTo(row));
    EXPECT_EQ(row->Text_Price->text(), "$85");
    EXPECT_EQ(row->Text_Day->text(), "100D");
    row = rows.Reveal(2);
    EXPECT_TRUE(row->Obj_Sell->isVisibleTo(row));
    EXPECT_TRUE(row->Obj_Icon[0]->isVisibleTo(row));
    EXPECT_FALSE(row->Obj_DeadIcon->isVisibleTo(row));
    EXPECT_TRUE(rows.Reveal(4)->bCreateNew);
    EXPECT_TRUE(rows.Reveal(4)->AddObj->isVisibleTo(rows.Reveal(4)));
}

TEST_F(TankScreenTest, AfterACreatureIsDeletedItsPlacementGoesAtTheNextOpening) {
    const auto fish = AddCreature("Clownfish", 0, 38, 200);
    const auto coral = AddCreature("Hammer coral", 1, 85, 100);
    const auto reef = AddTank("Reef", Now());
    reef->nPrice = 1000;
    DC().MarkChanged(*reef);
    Place(*reef, *fish);
    Place(*reef, *coral);
    DC().Del_Creature(coral->nID, true);
    panel_->OpenUI();
    scene_->log.clear();
    Overview()->Open(reef);
    // The header was written before the tidying: it still counts the coral, whose price is gone.
    EXPECT_EQ(Overview()->Text_Creature->text(), "2");
    EXPECT_EQ(Overview()->Text_Cost->text(), "1038");
    EXPECT_EQ(Overview()->List().Count(), 2);
    ASSERT_EQ(reef->NodeList.size(), 1u);
    const std::string stored = platform::Prefs().GetString(Data_Center::kSaveKey);
    EXPECT_EQ(stored.find(std::to_string(coral->nID)), std::string::npos);
    Overview()->OpenUI();
    EXPECT_EQ(Overview()->Text_Creature->text(), "1");
}

TEST_F(TankScreenTest, ClosingTheScreenClosesEveryPanelOfTheTank) {
    // Never shown: nothing to close, and its panels stay hidden.
    panel_->CloseUI();
    EXPECT_FALSE(panel_->UI_InfoUI()->isVisibleTo(panel_));

    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    Overview()->Open(reef);
    Overview()->BtnMainTenance_CallBack();
    panel_->UI_Maintenance()->BtnAdd_CallBack();
    ASSERT_TRUE(panel_->UI_MaintenanceEdit()->isVisible());
    panel_->CloseUI();
    panel_->OpenUI();
    EXPECT_FALSE(Overview()->isVisible());
    EXPECT_FALSE(panel_->UI_Maintenance()->isVisible());
    EXPECT_FALSE(panel_->UI_MaintenanceEdit()->isVisible());
}

TEST_F(TankScreenTest, AnEntryWithoutAnAmountShowsNone) {
    const auto reef = AddTank("Reef", Now());
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    entry->strMedicineName = "Iodine";
    entry->strCnt.clear();  // as an older save holds it
    DC().AddMaintenance(*reef, entry);
    panel_->OpenUI();
    panel_->UI_Maintenance()->Open(reef);
    Maintenance_Child* row = panel_->UI_Maintenance()->List().Reveal(0);
    EXPECT_EQ(row->Text_MedicneName->text(), "Iodine");
    EXPECT_EQ(row->Text_MedicneCnt->text(), "");
    EXPECT_TRUE(row->Obj_Medecine->isVisibleTo(row));
}

// A record starts with English stand-ins for the additive's name and amount: the Chinese
// editor shows them as empty inputs with its own placeholders, and an edit that leaves them
// alone stores them as they were; a new entry stores what is typed, nothing for nothing.
TEST_F(TankScreenTest, TheEditorShowsARecordsStandInsAsItsOwnPlaceholders) {
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    const auto reef = AddTank("Reef", Now());
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    DC().AddMaintenance(*reef, entry);
    panel_->OpenUI();
    panel_->UI_Maintenance()->Open(reef);
    panel_->UI_Maintenance()->List().Reveal(0)->BtnEdit_CallBack();
    UI_Maintenance_add_edit* editor = panel_->UI_MaintenanceEdit();
    EXPECT_EQ(editor->Input_MedicineName->text(), "");
    EXPECT_EQ(editor->Input_MedicineCnt->text(), "");
    EXPECT_EQ(editor->Input_MedicineName->placeholderText(),
              Config::G().GetlocalizationByCn("1104"));
    EXPECT_EQ(editor->Input_MedicineCnt->placeholderText(),
              Config::G().GetlocalizationByCn("1105"));
    editor->CallHandler("BtnSave_CallBack");
    EXPECT_EQ(entry->strMedicineName, "Medicine Name");
    EXPECT_EQ(entry->strCnt, "10ml");

    panel_->UI_Maintenance()->BtnAdd_CallBack();
    editor->CallHandler("BtnSave_CallBack");
    ASSERT_EQ(reef->MaintenancesList.size(), 2u);
    const auto added = reef->MaintenancesList.front() == entry ? reef->MaintenancesList.back()
                                                              : reef->MaintenancesList.front();
    EXPECT_EQ(added->strMedicineName, "");
    EXPECT_EQ(added->strCnt, "");
}

TEST_F(TankScreenTest, NewTestsAndEntriesAreLoggedOnceAndEditsNotAtAll) {
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    Overview()->Open(reef);
    Overview()->BtnResult_CallBack();
    panel_->UI_ResultList()->BtnAdd_CallBack();
    panel_->UI_ResultEdit()->CallHandler("BtnSave_CallBack");
    panel_->UI_ResultList()->List().Reveal(0)->BtnEdit_CallBack();
    panel_->UI_ResultEdit()->CallHandler("BtnSave_CallBack");
    EXPECT_EQ(Sent("aquarium_result"), 1);

    Overview()->BtnMainTenance_CallBack();
    panel_->UI_Maintenance()->BtnAdd_CallBack();
    panel_->UI_MaintenanceEdit()->CallHandler("BtnSave_CallBack");
    panel_->UI_Maintenance()->List().Reveal(0)->BtnEdit_CallBack();
    panel_->UI_MaintenanceEdit()->CallHandler("BtnSave_CallBack");
    EXPECT_EQ(Sent("aquarium_maintenance"), 1);
    EXPECT_EQ(reef->ValueList.size(), 1u);
    EXPECT_EQ(reef->MaintenancesList.size(), 1u);
}

// A saved test or maintenance entry dated before every other one sorts to the end of a long
// list; after Save the list shows its row, as it does for an entry edited at the top of the
// list and moved to the end.
TEST_F(TankScreenTest, ASavedEntryIsInViewWhereverItSorts) {
    const auto reef = AddTank("Reef", Now());
    for (int day = 1; day <= 30; ++day) {
        auto test = std::make_shared<Data_CustomNode>();
        test->CreateTime = Now() - day * kTicksPerDay;
        DC().AddCustomNode(*reef, test);
        auto entry = std::make_shared<Data_Aquarium_Maintenance>();
        entry->CreateTime = Now() - day * kTicksPerDay;
        DC().AddMaintenance(*reef, entry);
    }
    reef->SortValueList();
    reef->SortMaintenance();
    panel_->OpenUI();
    Overview()->Open(reef);
    const std::int64_t longAgo = Now() - 60 * kTicksPerDay;

    Overview()->BtnResult_CallBack();
    kit::ListArea* tests = panel_->UI_ResultList()->List().Area();
    panel_->UI_ResultList()->BtnAdd_CallBack();
    panel_->UI_ResultEdit()->SetDate(longAgo);
    panel_->UI_ResultEdit()->CallHandler("BtnSave_CallBack");
    ASSERT_EQ(tests->Count(), 31);
    EXPECT_EQ(reef->ValueList.back()->CreateTime, longAgo);
    EXPECT_TRUE(InView(tests, 30));
    EXPECT_FALSE(InView(tests, 0));
    tests->ScrollToTop();
    panel_->UI_ResultList()->List().Reveal(0)->BtnEdit_CallBack();
    panel_->UI_ResultEdit()->SetDate(longAgo - kTicksPerDay);
    panel_->UI_ResultEdit()->CallHandler("BtnSave_CallBack");
    EXPECT_TRUE(InView(tests, 30));
    panel_->UI_ResultList()->BtnClose_CallBack();

    Overview()->BtnMainTenance_CallBack();
    kit::ListArea* entries = panel_->UI_Maintenance()->List().Area();
    panel_->UI_Maintenance()->BtnAdd_CallBack();
    panel_->UI_MaintenanceEdit()->SetDate(longAgo);
    panel_->UI_MaintenanceEdit()->CallHandler("BtnSave_CallBack");
    ASSERT_EQ(entries->Count(), 31);
    EXPECT_TRUE(InView(entries, 30));
    EXPECT_FALSE(InView(entries, 0));
}

// The overview of a tank opened from its row starts at its top, also after the last tank's
// overview was left scrolled to its end (as stocking it leaves it).
TEST_F(TankScreenTest, ATankOpenedFromItsRowStartsAtItsTop) {
    const auto reef = AddTank("Reef", Now());
    for (int i = 0; i < 20; ++i) Place(*reef, *AddCreature("Fish " + std::to_string(i), 0, 10, i));
    panel_->OpenUI();
    Overview()->Open(reef);
    kit::ListArea* stocking = Overview()->List().Area();
    ASSERT_NE(Overview()->List().Reveal(stocking->Count() - 1), nullptr);
    ASSERT_GT(stocking->verticalScrollBar()->value(), 0);
    Overview()->OpenUI();  // the stocking panel closes back to it where it stood
    EXPECT_GT(stocking->verticalScrollBar()->value(), 0);
    Overview()->BtnClose_CallBack();
    Row(0)->CallHandler("BtnView_CallBack");
    EXPECT_EQ(stocking->verticalScrollBar()->value(), 0);
}

// The Done buttons sit on a tank's row and on its overview, which are pressed as a whole: a
// press on Done is Done's, not the row's.
TEST_F(TankScreenTest, ThePressOnDoneReachesDoneNotTheRowAroundIt) {
    const auto reef = AddTank("Reef", Now() - 20 * kTicksPerDay);
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    entry->CreateTime = Now() - 10 * kTicksPerDay;
    DC().AddMaintenance(*reef, entry);
    panel_->OpenUI();
    scene_->Frame(2);
    // What a press at the middle of a control reaches on the tank screen.
    const auto reached = [this](QWidget* control) {
        QWidget* hit = panel_->childAt(control->mapTo(panel_, control->rect().center()));
        return hit == control || control->isAncestorOf(hit);
    };
    auto* rowDone = Row(0)->findChild<QWidget*>("Btn_Done");
    ASSERT_NE(rowDone, nullptr);
    EXPECT_TRUE(rowDone->isVisible());
    EXPECT_TRUE(reached(rowDone));
    panel_->UI_InfoUI()->Open(reef);
    scene_->Frame(2);
    auto* overviewDone = Overview()->findChild<QWidget*>("Btn_Done");
    ASSERT_NE(overviewDone, nullptr);
    EXPECT_TRUE(reached(overviewDone));
}

}  // namespace
