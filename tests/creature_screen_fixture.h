#pragma once
// The livestock screen on the real store, with what its flows open: the bottom menu (whose
// registry the screens reach each other through), the message dialog and both pickers; and a
// stand-in tank screen that holds its own creature detail panel and note editor under the
// properties the real one gives them out by.
#include <memory>
#include <string>

#include "records/tick.h"
#include "screens/creatures/ui_creature.h"
#include "screens/pickers/ui_set_date_time.h"
#include "screens/pickers/ui_set_icon.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "screen_test.h"

class StandInTankScreen : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(UI_Creature_info* UI_CreatureInfo READ UI_CreatureInfo)
    Q_PROPERTY(UI_Creature_Note_edit* UI_CreatureNoteEdit READ UI_CreatureNoteEdit)
public:
    explicit StandInTankScreen(QWidget* parent) : UI_Base(parent) {
        setObjectName("UI_Aquarium");
        info_ = new UI_Creature_info(this);
        note_ = new UI_Creature_Note_edit(this);
        info_->hide();
        note_->hide();
    }
    UI_Creature_info* UI_CreatureInfo() const { return info_; }
    UI_Creature_Note_edit* UI_CreatureNoteEdit() const { return note_; }

private:
    UI_Creature_info* info_ = nullptr;
    UI_Creature_Note_edit* note_ = nullptr;
};

class CreatureScreenTest : public ScreenTest<UI_Creature> {
protected:
    void AddPanels(QWidget* canvas) override {
        new UI_MainMenu(canvas);
        tank_ = new StandInTankScreen(canvas);
        tank_->hide();
        for (UI_Base* panel : {static_cast<UI_Base*>(new UI_Set_Date_Time(canvas)),
                               static_cast<UI_Base*>(new UI_Set_icon(canvas)),
                               static_cast<UI_Base*>(new UI_Message(canvas))})
            panel->hide();
    }

    std::int64_t Now() const { return clock_->LocalNow(); }

    // A creature bought daysAgo days before now, added through the store.
    std::shared_ptr<Data_Creature> Add(const std::string& name, int type, double daysAgo) {
        auto c = std::make_shared<Data_Creature>();
        c->strName = name;
        c->nType = type;
        c->CreateTime = Now() - static_cast<std::int64_t>(daysAgo * kTicksPerDay);
        DC().Add_Creature(c);
        return c;
    }

    // The names of the rows, top to bottom.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < panel_->List().Count(); ++i)
            names.push_back(panel_->List().Reveal(i)->Text_Name->text().toStdString());
        return names;
    }

    StandInTankScreen* tank_ = nullptr;
};
