// The script driver with small test panels on the canvas in place of the app's: the real
// app's main with a panel
// that has one control of each kind, a list field, a sub-panel, tasks, and the open-URL and
// quit actions, so that the scenarios can drive every command.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_main.h"
#include "core/clock.h"
#include "engine/back_key.h"
#include "engine/behaviour.h"
#include "engine/controls.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "platform/app_actions.h"
#include "platform/device.h"
#include "platform/pref_store.h"
#include "platform/server_settings.h"

namespace {

// The parent must have its layout already, since the label is added to it. The object name is what
// a script's reference is matched against.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    parent->layout()->addWidget(label);
    return label;
}

// Each row has the same object name, so a single row is picked by its index in a list field and
// not by its name.
class TestRow : public engine::Behaviour {
    Q_OBJECT
public:
    TestRow(const QString& name, QWidget* parent) : engine::Behaviour(parent) {
        setObjectName("Creature_Child");
        new QVBoxLayout(this);
        AddLabel(this, "Text_Name", name);
    }
};

// Serves both as the sub-panel of TestPanel and, under another name, as the hidden panel on the
// canvas. Text_Cost sits one level below TestPanel, which is why UI_TestPanel.Text_Cost is refused
// as a field.
class TestInfo : public engine::Behaviour {
    Q_OBJECT
public:
    explicit TestInfo(QWidget* parent) : engine::Behaviour(parent) {
        setObjectName("Test_info");
        new QVBoxLayout(this);
        AddLabel(this, "Text_Cost", "$12");
    }
};

// Gives the driver one target for each command. The controls report what they heard by writing to
// a label, so a script can check with print or expect that a signal was really sent. The
// properties are the fields a script can read, and the public slots are the handlers that call can
// name.
class TestPanel : public engine::Behaviour {
    Q_OBJECT
public:
    enum class State { Idle, Editing, Saved };
    // Registers the names of the values with Qt's meta-object system, so that NowState can be
    // shown as Saved and not as a number.
    Q_ENUM(State)
    Q_PROPERTY(int nCount MEMBER nCount)
    Q_PROPERTY(bool bCreateNew MEMBER bCreateNew)
    Q_PROPERTY(State NowState MEMBER NowState)
    Q_PROPERTY(double fRatio MEMBER fRatio)
    Q_PROPERTY(QString strTitle MEMBER strTitle)
    Q_PROPERTY(TestInfo* _infoUI MEMBER _infoUI)
    // A list field may also be a property.
    Q_PROPERTY(QList<QObject*> HideList MEMBER HideList)

    int nCount = 0;
    bool bCreateNew = true;
    State NowState = State::Saved;
    double fRatio = 0.25;
    QString strTitle = "Reef tank";
    TestInfo* _infoUI = nullptr;
    QList<QObject*> HideList;

    explicit TestPanel(QWidget* parent) : engine::Behaviour(parent) {
        auto* layout = new QVBoxLayout(this);
        AddLabel(this, "Text_Name", "Reef");
        life_ = AddLabel(this, "Text_Life");
        auto* input = new QLineEdit(this);
        input->setObjectName("Input_Price");
        layout->addWidget(input);
        auto* edited = AddLabel(this, "Text_Edited");
        auto* finished = AddLabel(this, "Text_Finished");
        // Qt sends textEdited for a user's typing but not for setText, so this label changes only
        // when the text arrives as key input.
        connect(input, &QLineEdit::textEdited, edited,
                [edited](const QString& t) { edited->setText("edited " + t); });
        // Sent when Enter is pressed or the input loses focus, so moving on with Tab counts as
        // well.
        connect(input, &QLineEdit::editingFinished, finished,
                [finished] { finished->setText("finished"); });
        // The next input in the tab order, for keys that press Tab and Enter.
        auto* note = new QLineEdit(this);
        note->setObjectName("Input_Note");
        layout->addWidget(note);
        auto* entered = AddLabel(this, "Text_Entered");
        connect(note, &QLineEdit::returnPressed, entered,
                [entered, note] { entered->setText("entered " + note->text()); });

        auto* toggle = new QCheckBox("Sell", this);
        toggle->setObjectName("Toggle_Sell");
        layout->addWidget(toggle);
        auto* heard = AddLabel(this, "Text_Toggled");
        connect(toggle, &QCheckBox::toggled, heard,
                [heard](bool on) { heard->setText(on ? "heard on" : "heard off"); });

        auto* drop = new QComboBox(this);
        drop->setObjectName("Drop_Kind");
        drop->addItems({"Fish", "Coral", "Invertebrate"});
        layout->addWidget(drop);
        auto* picked = AddLabel(this, "Text_Picked");
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so a
        // selection that only set the index would leave Text_Picked empty.
        connect(drop, &QComboBox::activated, picked,
                [picked, drop](int i) { picked->setText("picked " + drop->itemText(i)); });

        auto* save = new QPushButton("Save", this);
        save->setObjectName("Btn_Save");
        layout->addWidget(save);
        // A script reads nCount to see how many clicks arrived.
        connect(save, &QPushButton::clicked, this, [this] { ++nCount; });
        auto* hidden = new QPushButton("Hidden", this);
        hidden->setObjectName("Btn_Hidden");
        layout->addWidget(hidden);
        hidden->hide();
        auto* disabled = new QPushButton("Disabled", this);
        disabled->setObjectName("Btn_Disabled");
        disabled->setEnabled(false);
        layout->addWidget(disabled);
        // A button that shows its state by an image and has no text.
        auto* filter = new QPushButton(this);
        filter->setObjectName("Btn_Fish");
        // AddLabel puts the image into its parent's layout, so the button needs one first.
        filter->setLayout(new QVBoxLayout);
        AddLabel(filter, "img_on")->setPixmap(QPixmap(8, 8));
        layout->addWidget(filter);

        auto* fill = new engine::ProgressFill(this);
        fill->setObjectName("Fill_Days");
        fill->setValue(1.75);
        layout->addWidget(fill);

        auto* list = new QWidget(this);
        list->setObjectName("Creature_list");
        list->setLayout(new QVBoxLayout);
        layout->addWidget(list);
        rows_ = {new TestRow("Clownfish", list), new TestRow("Tang", list)};
        // rows_ holds QObject pointers, as a list field wants them, so each has to be cast back to
        // a widget for the layout.
        for (auto* row : rows_) list->layout()->addWidget(static_cast<QWidget*>(row));
        // An idle row stays in the list, hidden: a dump leaves it out.
        auto* idle = new TestRow("Goby", list);
        list->layout()->addWidget(idle);
        idle->hide();
        HideList = {idle};
        // Only the two shown rows are handed out, so ShowList[0] and ShowList[1] exist and
        // ShowList[2] is out of range, although the layout holds a third row.
        BindList("ShowList", [this] { return rows_; });

        _infoUI = new TestInfo(this);
        layout->addWidget(_infoUI);
        _infoUI->hide();

        // Two direct children of one name: neither is reachable by that name.
        AddLabel(this, "Text_Twin", "one");
        AddLabel(this, "Text_Twin", "two");

        AddLabel(this, "Text_Result");
        AddLabel(this, "Text_Back");
        AddLabel(this, "Text_Device");
        AddLabel(this, "Text_Clock");
        AddLabel(this, "Text_Server");
        window_ = AddLabel(this, "Text_Window");
        // The filter sits on the canvas and not on this panel, whose geometry is fixed when it is
        // added and so says nothing about the window's size.
        parent->installEventFilter(this);
    }

    // The canvas's size as the window gives it, for the window command.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // The cast relies on the filter being installed on the canvas alone, which is a
            // widget.
            const QSize size = static_cast<QWidget*>(watched)->size();
            window_->setText(QString("%1 x %2").arg(size.width()).arg(size.height()));
        }
        // The event is passed on, so the canvas still handles its own resize.
        return engine::Behaviour::eventFilter(watched, event);
    }

public slots:
    void BtnShowInfo_CallBack() { _infoUI->show(); }
    void BtnWait_CallBack() { WaitFrames(5); }
    void BtnHang_CallBack() { Hang(); }
    void BtnOpenSite_CallBack() { platform::OpenUrl("https://127.0.0.1/reefledger"); }
    void BtnQuit_CallBack() { platform::Quit(); }
    void BtnClock_CallBack() {
        // The time is taken from the app's clock at the moment of the call, so the label shows a
        // clock that a script has set or moved on.
        findChild<QLabel*>("Text_Clock")->setText(QString::number(core::CurrentClock().LocalNow()));
    }
    void BtnStore_CallBack() {
        platform::Prefs().SetString("test_note", "kept \"as is\"");
        platform::Prefs().Flush();
    }

protected:
    // Sets the text while Start appends to it, so Text_Life reads "Awake Start" only if both ran
    // in that order. The device and server facts are copied into labels here, once, so a later
    // change to them would not show.
    void Awake() override {
        life_->setText("Awake");
        const auto& d = platform::Device();
        findChild<QLabel*>("Text_Device")
            ->setText(QString::fromStdString(d.language + " " + d.uniqueId + " " + d.model));
        const auto& s = platform::Servers();
        findChild<QLabel*>("Text_Server")
            ->setText(QString::fromStdString(s.hostEn + " " + s.hostCn + " " +
                                             (s.caFile.empty() ? "no-ca" : "ca")));
    }
    void Start() override { life_->setText(life_->text() + " Start"); }
    void Update() override {
        // The counter goes up before it is shown, so the first press gives "back 1" and a press
        // handled twice would give "back 2".
        if (engine::ConsumeBackKey()) {
            findChild<QLabel*>("Text_Back")->setText("back " + QString::number(++backPresses_));
        }
    }

private:
    engine::Task WaitFrames(int frames) {
        // Called at frame 100 with 5, this gives 105, and the task goes on once the count has
        // reached it. The lambda may refer to the local because the coroutine keeps its locals
        // while it is suspended.
        const auto until = engine::FrameLoop::Instance().FrameCount() + frames;
        co_await engine::Until(
            [&until] { return engine::FrameLoop::Instance().FrameCount() >= until; });
        findChild<QLabel*>("Text_Result")->setText("waited");
    }
    // The condition is never true, so the task stays unfinished and a following idle runs into its
    // time limit with one task in flight.
    engine::Task Hang() {
        co_await engine::Until([] { return false; });
    }

    QLabel* life_ = nullptr;
    QLabel* window_ = nullptr;
    int backPresses_ = 0;
    QList<QObject*> rows_;
};

// Fills the canvas in place of the app's own panels. The names are set after construction and are
// the ones scripts begin their references with; for the hidden panel this replaces the name its
// constructor gave it.
void AddTestPanels(QWidget* canvas) {
    auto* hidden = new TestInfo(canvas);
    hidden->setObjectName("UI_Hidden");
    hidden->hide();
    auto* panel = new TestPanel(canvas);
    panel->setObjectName("UI_TestPanel");
    panel->setGeometry(0, 0, 420, 860);
}

}  // namespace

// Everything but the panels comes from the same RunApp the app uses, which is handed the function
// that fills the canvas.
int main(int argc, char** argv) { return app::RunApp(argc, argv, AddTestPanels); }

#include "driver_test_panels.moc"
