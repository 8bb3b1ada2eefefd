// The component lifecycle and the reflection that the script driver uses.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "engine/behaviour.h"
#include "engine/bind.h"
#include "engine/frame_loop.h"
#include "engine_test_app.h"

namespace {

using Log = std::vector<std::string>;

// Logs its lifecycle calls and handlers by object name, so the tests can compare the exact order
// across a tree of components. Showing a widget wakes it at once, while Start and Update wait for
// FrameLoop's RunFrame. The later tests use the same class to look up fields, lists and handlers
// by name. The log belongs to the fixture and must outlive the probes that write to it.
class Probe : public engine::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int nCount MEMBER nCount)
public:
    Probe(const char* name, Log* log, QWidget* parent = nullptr)
        : engine::Behaviour(parent), log_(log) {
        setObjectName(name);
    }
    int nCount = 0;
    // The hooks run after their own log entry, so whatever they set off is logged behind it.
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

public slots:
    void BtnSave_CallBack() { log_->push_back(Name() + ".BtnSave_CallBack"); }
    void SetValue(int) { log_->push_back(Name() + ".SetValue"); }

public:
    // Not a slot, but Q_INVOKABLE puts it in the meta-object, so CallHandler can find it by name
    // too.
    Q_INVOKABLE void Refersh() { log_->push_back(Name() + ".Refersh"); }

protected:
    void Awake() override {
        log_->push_back(Name() + ".Awake");
        if (onAwake) onAwake();
    }
    void Start() override { log_->push_back(Name() + ".Start"); }
    void Update() override {
        log_->push_back(Name() + ".Update");
        if (onUpdate) onUpdate();
    }

private:
    std::string Name() const { return objectName().toStdString(); }
    Log* log_;
};

class BehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { EngineTestApp(); }
    // Empties the log as it returns it, so each check sees only what happened since the last one.
    Log TakeLog() { return std::exchange(log, {}); }
    Log log;
};

TEST_F(BehaviourTest, AwakeOnFirstShowingInTreeOrderThenStartThenUpdate) {
    auto root = std::make_unique<Probe>("R", &log);
    // The parent owns its children, so deleting root deletes the whole tree.
    auto* a = new Probe("A", &log, root.get());
    new Probe("A1", &log, a);
    new Probe("B", &log, root.get());
    auto* hidden = new Probe("C", &log, root.get());
    // Qt shows children along with their parent unless they were hidden explicitly, so this keeps
    // C asleep when root is shown.
    hidden->hide();
    EXPECT_TRUE(TakeLog().empty()) << "nothing runs before the first showing";

    root->show();
    EXPECT_EQ(TakeLog(), (Log{"R.Awake", "A.Awake", "A1.Awake", "B.Awake"}));

    engine::FrameLoop::Instance().RunFrame();
    // The whole tree starts before the first update, so an Update can rely on what another
    // component's Start has set up.
    EXPECT_EQ(TakeLog(), (Log{"R.Start", "A.Start", "A1.Start", "B.Start", "R.Update", "A.Update",
                              "A1.Update", "B.Update"}));

    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"R.Update", "A.Update", "A1.Update", "B.Update"}));

    // A hidden subtree gets no updates and keeps its state; showing it again does not wake it
    // a second time.
    a->hide();
    hidden->show();
    EXPECT_EQ(TakeLog(), (Log{"C.Awake"}));
    engine::FrameLoop::Instance().RunFrame();
    // C starts ahead of the updates and then takes its place in tree order, after B. A1 is silent
    // as well, because its parent A is hidden.
    EXPECT_EQ(TakeLog(), (Log{"C.Start", "R.Update", "B.Update", "C.Update"}));
    a->show();
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"R.Update", "A.Update", "A1.Update", "B.Update", "C.Update"}));
}

TEST_F(BehaviourTest, StartRunsAfterEveryAwakeOfTheFrame) {
    auto root = std::make_unique<Probe>("R", &log);
    auto* late = new Probe("Late", &log, root.get());
    late->hide();
    // R opens Late from its Awake: both wake before either starts.
    root->onAwake = [late] { late->show(); };
    root->show();
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(),
              (Log{"R.Awake", "Late.Awake", "R.Start", "Late.Start", "R.Update", "Late.Update"}));
}

TEST_F(BehaviourTest, ComponentHiddenBeforeItsFirstFrameStartsWhenShownAgain) {
    auto root = std::make_unique<Probe>("R", &log);
    auto* child = new Probe("A", &log, root.get());
    root->show();
    // A has woken but not started. The frame passes over it while it is hidden, and its Start
    // stays owed until it is shown again, without a second Awake.
    child->hide();
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"R.Awake", "A.Awake", "R.Start", "R.Update"}));
    child->show();
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"A.Start", "R.Update", "A.Update"}));
}

TEST_F(BehaviourTest, ComponentShownDuringAnUpdateStartsOnTheNextFrame) {
    auto root = std::make_unique<Probe>("R", &log);
    auto* child = new Probe("A", &log, root.get());
    child->hide();
    root->show();
    engine::FrameLoop::Instance().RunFrame();
    TakeLog();
    // Showing the child wakes it inside R's Update, but this frame's starts are already done. It
    // therefore gets no Update either, since an Update must not come before its Start.
    root->onUpdate = [child] { child->show(); };
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"R.Update", "A.Awake"}));
    root->onUpdate = nullptr;
    engine::FrameLoop::Instance().RunFrame();
    EXPECT_EQ(TakeLog(), (Log{"A.Start", "R.Update", "A.Update"}));
}

TEST_F(BehaviourTest, FieldsAreBoundObjectsOrTheOneDirectChildOfThatName) {
    Probe panel("Panel", &log);
    auto* inner = new QWidget(&panel);
    auto* deep = new QLabel(inner);
    deep->setObjectName("Text_Name");
    auto* other = new QLabel(&panel);
    other->setObjectName("Other");

    // A descendant further down is not a field: it could be any row's or card's label.
    EXPECT_EQ(panel.Field("Text_Name"), nullptr);
    EXPECT_EQ(panel.Field("Other"), other);
    // An explicit binding reaches the nested label that the search by name leaves out.
    panel.BindField("Text_Name", deep);
    EXPECT_EQ(panel.Field("Text_Name"), deep);
    EXPECT_EQ(panel.Field("Missing"), nullptr);
    // Two direct children of one name name neither.
    auto* twin = new QLabel(&panel);
    twin->setObjectName("Other");
    EXPECT_EQ(panel.Field("Other"), nullptr);

    QList<QObject*> rows{deep, other};
    // The list is bound as a function and not as a copy, so removing a row below changes the next
    // FindList result from 2 to 1.
    panel.BindList("ShowList", [&rows] { return rows; });
    ASSERT_TRUE(panel.FindList("ShowList").has_value());
    EXPECT_EQ(panel.FindList("ShowList")->size(), 2);
    EXPECT_EQ(panel.FindList("ShowList")->at(1), other);
    rows.removeLast();
    EXPECT_EQ(panel.FindList("ShowList")->size(), 1) << "a list field is read when asked for";
    EXPECT_FALSE(panel.FindList("HideList").has_value());
}

TEST_F(BehaviourTest, AWiredControlAndACallOfItsHandlerRunTheSameAction) {
    Probe panel("Panel", &log);
    auto* button = new QPushButton(&panel);
    int runs = 0;
    // The click and the CallHandler below each run the lambda once, which makes 2. The probe's own
    // slot would have written to the log.
    engine::Wire(&panel, button, "BtnSave_CallBack", [&runs] { ++runs; });
    button->click();
    EXPECT_TRUE(panel.CallHandler("BtnSave_CallBack"));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(TakeLog(), Log{}) << "the action replaces the slot of that name";
}

TEST_F(BehaviourTest, HandlersAreCalledByNameWithoutArguments) {
    Probe panel("Panel", &log);
    EXPECT_TRUE(panel.CallHandler("BtnSave_CallBack"));
    EXPECT_TRUE(panel.CallHandler("Refersh"));
    // The lookup is for a handler that takes no arguments, so SetValue(int) is reported as not
    // found and nothing is logged.
    EXPECT_FALSE(panel.CallHandler("SetValue")) << "a handler with arguments cannot be called";
    EXPECT_FALSE(panel.CallHandler("NoSuchHandler"));
    EXPECT_EQ(TakeLog(), (Log{"Panel.BtnSave_CallBack", "Panel.Refersh"}));
}

}  // namespace

#include "engine_behaviour_test.moc"
