#pragma once
// The tools screen: the phosphorus checker conversion, the phosphate remover amount and the
// dosing calculator for alkalinity, calcium and magnesium, each on a pop-up of its own that keeps
// its inputs and result between openings. Nothing is stored.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Tools : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Tools;
    Q_INVOKABLE explicit UI_Tools(QWidget* parent = nullptr);

    QWidget* HannaObj = nullptr;
    QLineEdit* Input_1 = nullptr;
    QLineEdit* Input_2 = nullptr;
    QLineEdit* Input_3 = nullptr;
    QLabel* Text_Result = nullptr;
    QWidget* Obj_Rowa = nullptr;
    QLineEdit* Input_Water = nullptr;
    QLineEdit* Input_Now = nullptr;
    QLineEdit* Input_Target = nullptr;
    QLabel* Text_Po4 = nullptr;
    // The dosing calculator (ui_tools_dose.cpp).
    QWidget* Obj_Dose = nullptr;
    QComboBox* Select_Element = nullptr;  // 0 alkalinity, 1 calcium, 2 magnesium
    QComboBox* Select_Product = nullptr;  // the element's products
    QComboBox* Select_Tank = nullptr;     // 0 none, then the tanks in the store's order
    QLineEdit* Input_DoseWater = nullptr;
    QLineEdit* Input_DoseNow = nullptr;
    QLineEdit* Input_DoseTarget = nullptr;
    QLabel* Text_Dose = nullptr;
    QLabel* Text_DoseDays = nullptr;

public slots:
    // Hides the tools and shows the dashboard again.
    void CloseUI() override;
    void BtnHanna_CallBack();
    void BtnHanna_CloseCallBack();
    void BtnCaclue_Callback();
    void Btn_OpenRowa();
    void Btn_CloseRowa();
    void Btn_Po4();
    // Opens the dosing calculator with the tanks of the store and the texts of the language.
    void Btn_OpenDose();
    void Btn_CloseDose();
    void Btn_Dose();
    void Element_ValueChange(int nIndex);
    void Tank_ValueChange(int nIndex);

private:
    void Build();
    QWidget* BuildChecker();
    QWidget* BuildRemover();
    QWidget* BuildDose();
    // The element's products in the product picker, the first chosen.
    void FillProducts();
    // The chosen tank's newest reading of the element as the level now; none chosen: kept.
    void FillLevelFromTank();
};
