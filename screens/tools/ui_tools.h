#pragma once
// The tools screen: the phosphorus checker conversion and the phosphate remover amount, each
// on a pop-up of its own that keeps its inputs and result between openings. Nothing is stored.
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

public slots:
    // Hides the tools and shows the dashboard again.
    void CloseUI() override;
    void BtnHanna_CallBack();
    void BtnHanna_CloseCallBack();
    void BtnCaclue_Callback();
    void Btn_OpenRowa();
    void Btn_CloseRowa();
    void Btn_Po4();

private:
    void Build();
    QWidget* BuildChecker();
    QWidget* BuildRemover();
};
