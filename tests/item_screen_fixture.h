#pragma once
// The livestock or the equipment screen on the real store, with what their flows open: the
// bottom menu (whose registry the screens reach each other through), the message dialog, both
// pickers and a stand-in tank screen with detail panels and note editors of its own.
#include <string>
#include <vector>

#include "screens/pickers/ui_set_date_time.h"
#include "screens/pickers/ui_set_icon.h"
#include "shell/ui_main_menu.h"
#include "shell/my_text.h"
#include "shell/ui_message.h"
#include "screen_test.h"
#include "tank_stand_in.h"

template <class Panel>
class ItemScreenTest : public ScreenTest<Panel> {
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

    // The names of the rows, top to bottom.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < this->panel_->List().Count(); ++i)
            names.push_back(this->panel_->List().Reveal(i)->Text_Name->text().toStdString());
        return names;
    }

    // Every label of the scene, and every key the screens give their forms' titles in code,
    // has a text in both languages.
    void ExpectEveryLabelInBothLanguages() {
        QStringList keys = {"611", "612", "632", "701", "702"};
        for (MyText* label : this->scene_->canvas->template findChildren<MyText*>())
            if (label->String_ID != "0") keys.append(label->String_ID);
        EXPECT_GT(keys.size(), 40);
        for (const QString& key : keys) {
            EXPECT_FALSE(Config::G().GetlocalizationByEn(key).trimmed().isEmpty()) << key.toStdString();
            EXPECT_FALSE(Config::G().GetlocalizationByCn(key).trimmed().isEmpty()) << key.toStdString();
        }
    }

    StandInTankScreen* tank_ = nullptr;
};
