/*
 * Builds four panels in its constructor and then links each detail panel with its note editor
 * through Join. The accessors hand out the same pointers that the aliases were made from, so a
 * test reaches the very panels that name lookups are bound to.
 */
#pragma once
// A stand-in tank screen ("UI_Aquarium") holding its own creature and equipment detail panels
// and note editors, bound under the names the real tank screen binds them by.
#include "engine/bind.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "screens/equipment/ui_equipment_info.h"
#include "screens/equipment/ui_equipment_note_edit.h"
#include "shell/ui_base.h"

class StandInTankScreen : public UI_Base {
    Q_OBJECT
public:
    explicit StandInTankScreen(QWidget* parent) : UI_Base(parent) {
        setObjectName("UI_Aquarium");
        REEF_ALIAS(UI_CreatureInfo, REEF_PANEL(creatureInfo_, new UI_Creature_info(this)));
        REEF_ALIAS(UI_CreatureNoteEdit, REEF_PANEL(creatureNote_, new UI_Creature_Note_edit(this)));
        REEF_ALIAS(UI_EquipInfo, REEF_PANEL(equipInfo_, new UI_Equipment_info(this)));
        REEF_ALIAS(UI_EquipmentNoteEdit, REEF_PANEL(equipNote_, new UI_Equipment_Note_edit(this)));
        // Join must follow the REEF_PANEL lines, which fill these members; any earlier and the
        // lists would carry null pointers.
        creatureInfo_->Join({nullptr, creatureInfo_, creatureNote_});
        equipInfo_->Join({nullptr, equipInfo_, equipNote_});
    }
    UI_Creature_info* UI_CreatureInfo() const { return creatureInfo_; }
    UI_Creature_Note_edit* UI_CreatureNoteEdit() const { return creatureNote_; }
    UI_Equipment_info* UI_EquipInfo() const { return equipInfo_; }
    UI_Equipment_Note_edit* UI_EquipmentNoteEdit() const { return equipNote_; }

private:
    // Not deleted here: each panel is constructed with this screen as its parent.
    UI_Creature_info* creatureInfo_ = nullptr;
    UI_Creature_Note_edit* creatureNote_ = nullptr;
    UI_Equipment_info* equipInfo_ = nullptr;
    UI_Equipment_Note_edit* equipNote_ = nullptr;
};
