// Finding scene objects by path and by name.
#include <gtest/gtest.h>

#include <memory>

#include "engine/find.h"
#include "engine_test_app.h"

namespace {

// Builds a small tree of named widgets and looks them up by slash-separated path, from the scene
// root or from a given object, and by bare name. The scene root is shared by the whole program, so
// the fixture sets it for each test and clears it afterwards.
QWidget* Named(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineTestApp();
        root = std::make_unique<QWidget>();
        root->setObjectName("Main Camera");
        canvas = Named("Canvas", root.get());
        creature = Named("UI_Creature", canvas);
        list = Named("Creature_list", creature);
        // Built from the inside out: Filter is made first, then btn_list in it, then Btn_Fish.
        fish = Named("Btn_Fish", Named("btn_list", Named("Filter", list)));
        imgOn = Named("img_on", fish);
        engine::SetSceneRoot(root.get());
    }
    void TearDown() override { engine::SetSceneRoot(nullptr); }

    std::unique_ptr<QWidget> root;
    // The tree under root owns these, so they are valid only until root is deleted.
    QWidget *canvas, *creature, *list, *fish, *imgOn;
};

TEST_F(FindTest, PathsFromTheRootAndFromAnObject) {
    EXPECT_EQ(engine::SceneRoot(), root.get());
    EXPECT_EQ(engine::Find("Main Camera"), root.get());
    EXPECT_EQ(engine::Find("Main Camera/Canvas"), canvas);
    EXPECT_EQ(engine::Find("Main Camera/Canvas/UI_Creature"), creature);
    EXPECT_EQ(engine::FindChild(creature, "Creature_list/Filter/btn_list/Btn_Fish/img_on"), imgOn);
    // An empty path has no steps to take and gives the starting object itself.
    EXPECT_EQ(engine::FindChild(creature, ""), creature);
}

TEST_F(FindTest, EachStepOfAPathIsADirectChild) {
    // UI_Creature exists, but under Canvas, and a path may not skip a level.
    EXPECT_EQ(engine::Find("Main Camera/UI_Creature"), nullptr);
    EXPECT_EQ(engine::FindChild(creature, "Btn_Fish"), nullptr);
    EXPECT_EQ(engine::FindChild(creature, "Creature_list/Filter/Missing"), nullptr);
    // The first step must match the scene root's own name.
    EXPECT_EQ(engine::Find("Other Camera/Canvas"), nullptr);
    EXPECT_EQ(engine::FindChild(nullptr, "Canvas"), nullptr);
}

TEST_F(FindTest, ByNameAnywhereTakesTheFirstInTreeOrder) {
    EXPECT_EQ(engine::FindByName("img_on"), imgOn);
    EXPECT_EQ(engine::FindByName("Main Camera"), root.get());
    EXPECT_EQ(engine::FindByName("Missing"), nullptr);
    // A second object of the same name deeper in a later branch loses to the first.
    Named("img_on", Named("Other", canvas));
    EXPECT_EQ(engine::FindByName("img_on"), imgOn);
}

TEST_F(FindTest, AnObjectDeletedLeavesNoDanglingRoot) {
    // Deletes the whole tree without a SetSceneRoot call; the lookups must then give null and not
    // a stale pointer.
    root.reset();
    EXPECT_EQ(engine::SceneRoot(), nullptr);
    EXPECT_EQ(engine::Find("Main Camera/Canvas"), nullptr);
}

}  // namespace
