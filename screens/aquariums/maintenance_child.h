#pragma once
// One entry of a tank's maintenance log: the date and the days since, and the parts of the
// work that were done (water change, cleaning, medication) with the note when its toggle is
// on. Pressing the row opens the entry in the editor.
#include <QLabel>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

class Maintenance_Child : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Maintenance_Child(QWidget* parent = nullptr);
    // The tank screen, given to the template row and taken over by every row made from it.
    TankSheets* Partners = nullptr;

    std::shared_ptr<Data_Aquarium_Maintenance> NoteData;
    std::shared_ptr<Data_Aquarium> ChildData;
    QWidget* Obj_Water = nullptr;
    QWidget* Obj_Clear = nullptr;
    QWidget* Obj_Medecine = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Water = nullptr;
    QLabel* Text_Clean = nullptr;
    QLabel* Text_MedicneName = nullptr;
    QLabel* Text_MedicneCnt = nullptr;
    QLabel* Text_Date = nullptr;
    QLabel* Text_Note = nullptr;
    QWidget* ObjNote = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnEdit_CallBack();
};
