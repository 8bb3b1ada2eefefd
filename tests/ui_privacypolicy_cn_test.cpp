// The consent panel on the real scene pieces, for what the scenarios cannot reach: the action
// run once on agreeing (nothing in the app sets it), and the two documents opened for reading
// over a closed panel or over the question.
#include "screens/account/ui_privacypolicy_cn.h"

#include <gtest/gtest.h>

#include "platform/app_actions.h"
#include "screen_test.h"

namespace {

using ConsentTest = ScreenTest<UI_privacypolicy_cn>;

TEST_F(ConsentTest, AgreeingClosesThePanelAndRunsTheActionOnce) {
    int runs = 0;
    panel_->OkAct = [&runs] { ++runs; };
    panel_->OpenUI();
    ASSERT_TRUE(panel_->isVisible());
    ASSERT_TRUE(panel_->Obj_Consent->isVisible());
    EXPECT_FALSE(panel_->IsAgree());
    panel_->BtnAgree_CallBack();
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_TRUE(panel_->IsAgree());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel_->OkAct);
    // Agreeing again with the action cleared does nothing more.
    panel_->OpenUI();
    panel_->BtnAgree_CallBack();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel_->isVisible());
}

TEST_F(ConsentTest, DecliningQuits) {
    int quits = 0;
    platform::SetQuitHook([&quits] { ++quits; });
    panel_->OpenUI();
    panel_->BtnNo_CallBack();
    platform::SetQuitHook(nullptr);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(panel_->IsAgree());
}

TEST_F(ConsentTest, ADocumentOpenedForReadingShowsWithoutTheQuestionAndClosesThePanel) {
    panel_->BtnFW_CallBack();
    EXPECT_TRUE(panel_->Obj_Serverice->isVisible());
    EXPECT_FALSE(panel_->Obj_Consent->isVisible());
    EXPECT_FALSE(panel_->Obj_Private->isVisible());
    panel_->BtnFWClose_CallBack();
    EXPECT_FALSE(panel_->isVisible());
    EXPECT_FALSE(panel_->IsAgree()) << "reading is not agreeing";
}

TEST_F(ConsentTest, ADocumentOpenedFromTheQuestionGoesBackToIt) {
    panel_->OpenUI();
    panel_->BtnPrivate_CallBack();
    EXPECT_TRUE(panel_->Obj_Private->isVisible());
    panel_->BtnPrivateClose_CallBack();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_TRUE(panel_->Obj_Consent->isVisible());
    EXPECT_FALSE(panel_->Obj_Private->isVisible());
}

}  // namespace
