#pragma once
// The water-test editor: a value for each active parameter of the tank's set ("-" or empty:
// not measured), and the test's date; Save, and delete of an existing test. The test changes
// only on Save; the date chosen in the picker is held in CreateTime until then.
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <memory>

#include "engine/behaviour.h"
#include "records/data_aquarium.h"
#include "screens/aquariums/aquarium_view_child.h"
#include "screens/aquariums/dated_editor.h"

// One input row of the editor: the parameter's name and its value.
class Data_ResultEdit : public engine::Behaviour {
    Q_OBJECT
public:
    explicit Data_ResultEdit(QWidget* parent = nullptr);

    QWidget* InputObj = nullptr;  // the whole row (the row itself)
    QLabel* Text_Name = nullptr;
    QLineEdit* InputUI = nullptr;
    // Under the input, while the typed value is one that Save stores otherwise (a negative
    // reading, one below 0.01): what it will be saved as.
    QLabel* Text_Stored = nullptr;

    // Marks the input when what it holds would be stored as another value.
    void ShowStored();
};

class UI_Aquarium_Reslut_AddEdit : public DatedEditor {
    Q_OBJECT
public:
    UI_Aquarium_Reslut_AddEdit(QWidget* parent, TankSheets& sheets);

    // Opens the editor on a stored test of the tank, or on a new one.
    void Edit(std::shared_ptr<Data_Aquarium> tank, std::shared_ptr<Data_CustomNode> test);
    void CreateNew(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_CustomNode> NodeData;
    // The input rows, in display order.
    std::array<Data_ResultEdit*, AquariumView_Child::kCells> EditList{};
    QLabel* Input_Date = nullptr;

public slots:
    void RefreshUI() override;
    bool BtnSave_CallBack() override;
    void BtnClose_CallBack() override;
    void BtnOk_CallBack() override;

private:
    void Build();
};
