// A list that makes widgets only for the rows in view, on a list far longer than its view: the
// pool's rules of reuse and order still hold, every row shows its own record however the list
// scrolls, the row at the top stays in place when the records change, and the driver reaches a
// row out of view.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <limits>

#include "engine/bind.h"
#include "screens/kit/list_area.h"
#include "screens/kit/row_list.h"
#include "ui_base_test_scene.h"

namespace {

// A row whose height depends on its record: one to three lines.
class TestRow : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TestRow(QWidget* parent = nullptr) : UI_Base(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(4, 4, 4, 4);
        REEF_FIELD(Text_Name, new QLabel(this));
        column->addWidget(Text_Name);
    }
    void OpenUI() override {
        UI_Base::OpenUI();
        ++opened;
        QString text = "row " + QString::number(ChildData);
        for (int i = 0; i < ChildData % 3; ++i) text += "\nmore";
        Text_Name->setText(text);
    }
    int ChildData = -1;
    int opened = 0;
    QLabel* Text_Name = nullptr;
};

class ListPanel : public UI_Base {
    Q_OBJECT
public:
    explicit ListPanel(QWidget* parent) : UI_Base(parent) {
        setObjectName("List");
        setGeometry(0, 0, 420, 600);
        area = new kit::ListArea(this);
        area->setGeometry(0, 0, 420, 600);
        ChildPre = new TestRow(area->Content());
        ChildPre->hide();
    }
    kit::ListArea* area;
    TestRow* ChildPre;
};

class RowListTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new ListPanel(scene.canvas);
        scene.Launch();
    }

    // Records 0..count-1 with the given first value.
    template <class List>
    void Show(List& list, int count, int base = 0) {
        base_ = base;
        list.Refresh(
            count, [this](TestRow* row, int i) { row->ChildData = base_ + i; },
            [this](int i) { return static_cast<std::int64_t>(base_ + i); });
    }

    void ScrollTo(int y) { panel->area->verticalScrollBar()->setValue(y); }

    // Every row in the window shows the record of its index, in order, at its place.
    template <class List>
    void ExpectRowsRight(List& list) {
        int lastBottom = std::numeric_limits<int>::min();
        for (int i = 0; i < panel->area->WindowSize(); ++i) {
            const int index = panel->area->WindowFirst() + i;
            auto* row = static_cast<TestRow*>(panel->area->RowWidget(index));
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(row->isVisible()) << index;
            EXPECT_EQ(row->ChildData, base_ + index);
            EXPECT_TRUE(row->Text_Name->text().startsWith("row " + QString::number(base_ + index)));
            EXPECT_GT(row->geometry().top(), lastBottom) << "rows stand in order, apart";
            lastBottom = row->geometry().bottom();
        }
    }

    ShellScene scene;
    ListPanel* panel = nullptr;
    int base_ = 0;
};

TEST_F(RowListTest, ALongListMakesRowsOnlyForTheViewAndReusesTheLongestParkedFirst) {
    kit::RowList<TestRow> list(panel->area, panel->ChildPre);
    Show(list, 10'000);
    const int window = panel->area->WindowSize();
    EXPECT_GT(window, 3);
    EXPECT_LT(window, 40) << "widgets only for the rows in view plus a margin";
    ASSERT_EQ(list.pool.ShowList.size(), window);
    EXPECT_TRUE(list.pool.HideList.isEmpty());
    ExpectRowsRight(list);

    // A refresh parks every row front to back and takes them again in that order; a row
    // more than before (the view holds more of the shorter rows) is a clone.
    const QList<TestRow*> first = list.pool.ShowList;
    Show(list, 10'000, 5);
    const qsizetype common = std::min(first.size(), list.pool.ShowList.size());
    EXPECT_EQ(list.pool.ShowList.mid(0, common), first.mid(0, common));
    for (TestRow* row : list.pool.ShowList.mid(common)) EXPECT_FALSE(first.contains(row));
    EXPECT_EQ(list.pool.HideList, first.mid(common));
    ExpectRowsRight(list);

    // Scrolling a page: the rows that left the top are parked, and the rows that come in at
    // the bottom are the parked ones, longest parked first; nothing is cloned meanwhile.
    ScrollTo(panel->area->viewport()->height() * 3);
    ExpectRowsRight(list);
    QSet<TestRow*> made;
    for (TestRow* row : first) made.insert(row);
    for (TestRow* row : list.pool.ShowList) made.insert(row);
    for (TestRow* row : list.pool.HideList) made.insert(row);
    EXPECT_LE(made.size(), window * 2) << "a page of scrolling makes at most a window anew";
    for (TestRow* row : list.pool.HideList) {
        EXPECT_FALSE(row->isVisible());
        EXPECT_EQ(row->parentWidget(), panel->area) << "parked outside the content area";
    }
}

TEST_F(RowListTest, ScrollingThroughTheWholeListKeepsEachRowsOwnRecord) {
    kit::RowList<TestRow> list(panel->area, panel->ChildPre);
    Show(list, 2'000);
    QScrollBar* bar = panel->area->verticalScrollBar();
    const int step = panel->area->viewport()->height() / 3;
    int widgets = 0;
    for (int y = 0; y <= bar->maximum(); y += step) {
        ScrollTo(y);
        ExpectRowsRight(list);
        if (HasFailure()) return;
        widgets = std::max<int>(widgets, list.pool.ShowList.size() + list.pool.HideList.size());
    }
    // And back up, where the rows were measured on the way down.
    for (int y = bar->maximum(); y >= 0; y -= step) {
        ScrollTo(y);
        ExpectRowsRight(list);
        if (HasFailure()) return;
    }
    EXPECT_LT(widgets, 60);
    // The end of the list is reachable: the last record is shown at the bottom.
    ScrollTo(bar->maximum());
    EXPECT_NE(panel->area->RowWidget(1'999), nullptr);
}

TEST_F(RowListTest, TheRowAtTheTopStaysInPlaceWhenTheRecordsChange) {
    kit::RowList<TestRow> list(panel->area, panel->ChildPre);
    Show(list, 5'000);
    QWidget* far = list.Reveal(3'000);
    ASSERT_NE(far, nullptr);
    ExpectRowsRight(list);
    const int y = far->geometry().top();
    // The record is edited and the list refreshed, as after a save from the editor.
    Show(list, 5'000);
    QWidget* again = panel->area->RowWidget(3000);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry().top(), y);
    // A new record at the front (a list kept newest first): the rows in view do not move,
    // they are one index further down now.
    Show(list, 5'001, -1);
    QWidget* moved = panel->area->RowWidget(3'001);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(static_cast<TestRow*>(moved)->ChildData, 3'000);
    EXPECT_EQ(moved->geometry().top(), y);
}

TEST_F(RowListTest, TheDriverSeesEveryLogicalRowAndRevealsOneOutOfView) {
    kit::RowList<TestRow> list(panel->area, panel->ChildPre);
    list.BindLists(panel);
    Show(list, 300);
    const auto rows = panel->FindList("ShowList");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 300);
    EXPECT_EQ(panel->area->RowWidget(250), nullptr) << "not in view before it is asked for";
    auto* row = qobject_cast<TestRow*>(rows->at(250));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ChildData, 250);
    EXPECT_TRUE(row->isVisible());
    const QRect view = panel->area->viewport()->rect();
    EXPECT_TRUE(view.contains(row->geometry())) << "scrolled fully into view";
    ExpectRowsRight(list);
}

TEST_F(RowListTest, APositionalListKeepsEveryRowItShowedAndRefillsFromTheFirst) {
    kit::RowList<TestRow, kit::Positional> list(panel->area, panel->ChildPre);
    list.BindLists(panel);
    Show(list, 3);
    const QList<TestRow*> made = list.pool.ShowList;
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(list.pool.nShowIndex, 3);
    Show(list, 1, 7);
    EXPECT_EQ(list.pool.ShowList, made) << "rows are kept, not parked";
    EXPECT_EQ(list.pool.nShowIndex, 1);
    EXPECT_EQ(made[0]->ChildData, 7);
    EXPECT_TRUE(made[0]->isVisible());
    EXPECT_FALSE(made[1]->isVisible());
    // The driver counts the three rows made, the two past the records closed.
    const auto rows = panel->FindList("ShowList");
    EXPECT_EQ(rows->size(), 3);
    auto* closed = qobject_cast<QWidget*>(rows->at(2));
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->isVisible());
    // A long positional list also keeps to the rows in view.
    Show(list, 10'000);
    EXPECT_LT(list.pool.ShowList.size(), 40);
    ExpectRowsRight(list);
    ScrollTo(panel->area->verticalScrollBar()->maximum() / 2);
    ExpectRowsRight(list);
}

TEST_F(RowListTest, AnEmptyListShowsItsHint) {
    auto* hint = new QLabel("nothing yet", panel->area->Content());
    panel->area->SetEmptyHint(hint);
    kit::RowList<TestRow> list(panel->area, panel->ChildPre);
    Show(list, 0);
    EXPECT_TRUE(hint->isVisible());
    Show(list, 2);
    EXPECT_FALSE(hint->isVisible());
    ExpectRowsRight(list);
}

}  // namespace

#include "kit_row_list_test.moc"
