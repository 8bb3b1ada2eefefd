#pragma once
// One picture of the icon picker: the picture on one of three backgrounds (equipment, the
// first creature type, the other creature types), a tap hands its name to the picker.
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>

#include "shell/ui_base.h"

class SetIconChild : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit SetIconChild(QWidget* parent = nullptr);

    std::array<QWidget*, 3> Obj_Icon{};
    QLabel* Image_Icon = nullptr;
    QString strIconName;
    // The background shown.
    int DataType = 0;
    // What picking the tile does: the picker takes the picture name.
    std::function<void(const QString&)> Picked;
    QPushButton* Btn_Sel = nullptr;

public slots:
    void OpenUI() override;
    void Btn_Sel_CallBack();
};
