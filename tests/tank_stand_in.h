#pragma once
// A stand-in tank screen ("UI_Aquarium") holding its own creature and equipment detail panels
// and note editors, given out under the properties the real tank screen gives them out by.
#include "screens/creatures/ui_creature_info.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "screens/equipment/ui_equipment_info.h"
#include "screens/equipment/ui_equipment_note_edit.h"
#include "shell/ui_base.h"

class StandInTankScreen : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(UI_Creature_info* UI_CreatureInfo READ UI_CreatureInfo)
    Q_PROPERTY(UI_Creature_Note_edit* UI_CreatureNoteEdit READ UI_CreatureNoteEdit)
    Q_PROPERTY(UI_Equipment_info* UI_EquipInfo READ UI_EquipInfo)
    Q_PROPERTY(UI_Equipment_Note_edit* UI_EquipmentNoteEdit READ UI_EquipmentNoteEdit)
public:
    explicit StandInTankScreen(QWidget* parent) : UI_Base(parent) {
        setObjectName("UI_Aquarium");
        for (UI_Base* part : {static_cast<UI_Base*>(creatureInfo_ = new UI_Creature_info(this)),
                              static_cast<UI_Base*>(creatureNote_ = new UI_Creature_Note_edit(this)),
                              static_cast<UI_Base*>(equipInfo_ = new UI_Equipment_info(this)),
                              static_cast<UI_Base*>(equipNote_ = new UI_Equipment_Note_edit(this))})
            part->hide();
    }
    UI_Creature_info* UI_CreatureInfo() const { return creatureInfo_; }
    UI_Creature_Note_edit* UI_CreatureNoteEdit() const { return creatureNote_; }
    UI_Equipment_info* UI_EquipInfo() const { return equipInfo_; }
    UI_Equipment_Note_edit* UI_EquipmentNoteEdit() const { return equipNote_; }

private:
    UI_Creature_info* creatureInfo_ = nullptr;
    UI_Creature_Note_edit* creatureNote_ = nullptr;
    UI_Equipment_info* equipInfo_ = nullptr;
    UI_Equipment_Note_edit* equipNote_ = nullptr;
};
