// The row pool in its three variants: the queue pool, the stocking panel's pool whose idle
// rows stay inside the list, and the positional pool.
#include "shell/row_pool.h"

#include <gtest/gtest.h>

#include "ui_base_test_scene.h"

namespace {

// Checks how pools hand rows to a list panel and take them back, by comparing row pointers,
// parents and visibility. A test builds a pool on the panel's hidden template, fills it with
// numbered records and reads the rows back from the pool's lists or from the content area's
// children. In the queue pool a row moves from ShowList to HideList when it is collected and
// leaves HideList when it is taken again. The positional pool keeps its rows in one list and moves
// a cursor over them.
class TestRow : public UI_Base {
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object construct the row, so a pool can clone a template whose
    // exact class it does not know.
    Q_INVOKABLE explicit TestRow(QWidget* parent = nullptr) : UI_Base(parent) {}
    int ChildData = 0;
};

class DerivedRow : public TestRow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit DerivedRow(QWidget* parent = nullptr) : TestRow(parent) {}
};

// A row class without an invokable constructor: clones are made as the pool's row type.
class PlainRow : public UI_Base {
    Q_OBJECT
public:
    explicit PlainRow(QWidget* parent = nullptr) : UI_Base(parent) {}
};

// A list panel: its content area holds the template row and the rows. The content has no
// layout: rows stand in the order of its children, the order in which the pool attached them.
class ListPanel : public UI_Base {
    Q_OBJECT
public:
    // Content sits inside the panel so that a parked row has somewhere else to go: its parent
    // becomes the panel itself. The template is hidden, so it does not count among the shown rows.
    explicit ListPanel(QWidget* parent) : UI_Base(parent) {
        setObjectName("List");
        content = new QWidget(this);
        content->setObjectName("Content");
        ChildPre = new TestRow(content);
        ChildPre->setObjectName("ChildPre");
        ChildPre->hide();
    }
    QWidget* content;
    TestRow* ChildPre;
};

class RowPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = new ListPanel(scene.canvas);
        // isVisible() is true only if all the ancestors are visible too, so the checks on rows
        // need the launched scene.
        scene.Launch();
    }

    // The filling rule: clear, then take, fill, open and append a row per record.
    template <class Pool>
    void Fill(Pool& pool, std::initializer_list<int> records) {
        pool.ClearList();
        for (int record : records) {
            TestRow* row = pool.GetFreeChild();
            row->ChildData = record;
            row->OpenUI();
            // GetFreeChild does not list the row it hands out. Without this append the next
            // ClearList would not find it.
            pool.ShowList.append(row);
        }
    }

    static std::vector<int> Records(const QList<TestRow*>& rows) {
        std::vector<int> out;
        for (TestRow* r : rows) out.push_back(r->ChildData);
        return out;
    }

    // The shown rows of the content area, in the order of its children.
    std::vector<int> ShownInOrder() const {
        std::vector<int> out;
        for (QObject* child : list->content->children()) {
            auto* row = qobject_cast<TestRow*>(child);
            if (row && row->isVisible()) out.push_back(row->ChildData);
        }
        return out;
    }

    ShellScene scene;
    ListPanel* list = nullptr;
};

TEST_F(RowPoolTest, RefillReusesTheLongestParkedRowsInOrderAndClonesOnlyWhenNoneIsIdle) {
    shell::RowPool<TestRow> pool(list->ChildPre);
    Fill(pool, {1, 2, 3, 4});
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{1, 2, 3, 4}));
    const QList<TestRow*> first = pool.ShowList;

    pool.ClearList();
    EXPECT_TRUE(pool.ShowList.isEmpty());
    // Rows are parked in the order they were shown, which makes the idle list a first-in,
    // first-out queue.
    EXPECT_EQ(pool.HideList, first);
    for (TestRow* row : first) {
        EXPECT_FALSE(row->isVisible());
        EXPECT_EQ(row->parentWidget(), list);  // parked outside the content area
    }

    Fill(pool, {5, 6, 7});
    // Three of the four idle rows are taken from the front, and the fourth stays parked.
    EXPECT_EQ(pool.ShowList, first.mid(0, 3));
    EXPECT_EQ(pool.HideList, first.mid(3));
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{5, 6, 7}));

    Fill(pool, {8, 9, 10, 11, 12});
    // Clearing puts rows 1 to 3 behind the fourth, which was still idle, so they come out as 4, 1,
    // 2, 3. The fifth record finds the queue empty and gets a clone.
    EXPECT_EQ(pool.ShowList.mid(0, 4), (QList<TestRow*>{first[3], first[0], first[1], first[2]}));
    EXPECT_FALSE(first.contains(pool.ShowList[4]));
    EXPECT_TRUE(pool.HideList.isEmpty());
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{8, 9, 10, 11, 12}));
    // Five shown rows and the template: no parked row is left in the content area.
    EXPECT_EQ(list->content->findChildren<TestRow*>(Qt::FindDirectChildrenOnly).size(), 6);
    EXPECT_FALSE(list->ChildPre->isVisible());
}

TEST_F(RowPoolTest, CollectChildRemovesOnlyWhenAskedAndOnlyARowThatIsShown) {
    shell::RowPool<TestRow> pool(list->ChildPre);
    Fill(pool, {1, 2, 3});
    TestRow* middle = pool.ShowList[1];

    pool.CollectChild(middle, true);
    EXPECT_EQ(Records(pool.ShowList), (std::vector<int>{1, 3}));
    EXPECT_EQ(pool.HideList, QList<TestRow*>{middle});
    EXPECT_FALSE(middle->isVisible());

    // This is the middle row again, taken out of HideList but not appended to ShowList. Collecting
    // it parks it once more and must not remove some other entry.
    TestRow* loose = pool.GetFreeChild();  // idle again, not in the shown list
    pool.CollectChild(loose, true);
    EXPECT_EQ(Records(pool.ShowList), (std::vector<int>{1, 3}));
    EXPECT_EQ(pool.HideList, QList<TestRow*>{middle});

    TestRow* last = pool.ShowList[1];
    // With false the row is parked but its entry stays, so it stands in both lists until the
    // caller removes it from ShowList.
    pool.CollectChild(last, false);
    EXPECT_EQ(pool.ShowList.size(), 2);
    EXPECT_EQ(pool.HideList, (QList<TestRow*>{middle, last}));
}

TEST_F(RowPoolTest, StockingVariantKeepsIdleRowsHiddenInsideTheList) {
    shell::RowPool<TestRow> pool(list->ChildPre, shell::RowPool<TestRow>::Parking::InsideList);
    Fill(pool, {1, 2});
    const QList<TestRow*> first = pool.ShowList;
    pool.ClearList();
    for (TestRow* row : first) {
        // This variant only hides an idle row and never moves it to the panel, so the parent stays
        // the content area.
        EXPECT_EQ(row->parentWidget(), list->content);
        EXPECT_FALSE(row->isVisible());
    }
    Fill(pool, {3});
    EXPECT_EQ(pool.ShowList, QList<TestRow*>{first[0]});
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{3}));
}

TEST_F(RowPoolTest, ClonesKeepTheTemplatesClass) {
    auto* derivedTemplate = new DerivedRow(list->content);
    derivedTemplate->hide();
    shell::RowPool<TestRow> pool(derivedTemplate);
    TestRow* clone = pool.GetFreeChild();
    // The pool is typed for TestRow, yet the clone has to be of the template's own class.
    EXPECT_NE(qobject_cast<DerivedRow*>(clone), nullptr);
    EXPECT_EQ(clone->parentWidget(), list->content);
    // A clone comes hidden like its template; the caller shows it with OpenUI after filling it.
    EXPECT_FALSE(clone->isVisible());

    auto* plainTemplate = new PlainRow(list->content);
    plainTemplate->hide();
    shell::RowPool<PlainRow> plainPool(plainTemplate);
    PlainRow* plainClone = plainPool.GetFreeChild();
    ASSERT_NE(plainClone, nullptr);
    EXPECT_STREQ(plainClone->metaObject()->className(), PlainRow::staticMetaObject.className());
    EXPECT_NE(plainClone, plainTemplate);
    EXPECT_EQ(plainClone->parentWidget(), list->content);
}

TEST_F(RowPoolTest, DriverSeesTheListsByName) {
    shell::RowPool<TestRow> pool(list->ChildPre);
    // Bound while the lists are still empty: the names have to follow later changes. Three rows
    // less the collected one leave 2 shown and 1 idle.
    pool.BindLists(list);
    Fill(pool, {1, 2, 3});
    pool.CollectChild(pool.ShowList[0], true);
    EXPECT_EQ(list->FindList("ShowList")->size(), 2);
    EXPECT_EQ(list->FindList("HideList")->size(), 1);
}

TEST_F(RowPoolTest, PositionalVariantHandsOutRowsByCursorAndClonesPastTheEnd) {
    shell::PositionalRowPool<TestRow> pool(list->ChildPre);
    pool.BindLists(list);
    auto take = [&](std::initializer_list<int> records) {
        pool.Clear();
        for (int record : records) {
            // Unlike the queue pool, GetFree lists a new row itself, so nothing is appended here.
            TestRow* row = pool.GetFree();
            row->ChildData = record;
            row->OpenUI();
        }
    };
    take({1, 2, 3});
    ASSERT_EQ(pool.ShowList.size(), 3);
    EXPECT_EQ(pool.nShowIndex, 3);
    const QList<TestRow*> made = pool.ShowList;

    take({4});
    // The cursor counts the rows handed out since Clear, while ShowList keeps all rows made. Its
    // size is therefore not the number of shown rows.
    EXPECT_EQ(pool.nShowIndex, 1);
    EXPECT_EQ(pool.ShowList, made);  // rows are kept, not parked
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{4}));
    EXPECT_FALSE(made[1]->isVisible());
    EXPECT_FALSE(made[2]->isVisible());

    take({5, 6, 7, 8});
    // The cursor passes the three rows made before, then reaches the end of the list, where the
    // fourth record gets a clone.
    EXPECT_EQ(pool.ShowList.mid(0, 3), made);
    EXPECT_EQ(pool.ShowList.size(), 4);
    EXPECT_EQ(ShownInOrder(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(list->FindList("ShowList")->size(), 4);
}

}  // namespace

#include "row_pool_test.moc"
