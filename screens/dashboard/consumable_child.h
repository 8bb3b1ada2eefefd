#pragma once
// One row of the consumables list: name, note, start date, days used, days left and a bar.
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

#include "engine/controls.h"
#include "records/data_consumables.h"
#include "shell/ui_base.h"

class UI_Consumables_add_edit;

class ConsumableChild : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ConsumableChild(QWidget* parent = nullptr);

    std::shared_ptr<Data_Consumables> _Child;
    // The editor of the screen that shows the row, and what Done does there.
    QPointer<UI_Consumables_add_edit> Editor;
    std::function<void(const std::shared_ptr<Data_Consumables>&)> OnDone;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Time = nullptr;
    QLabel* Text_Note = nullptr;
    QLabel* Text_Date = nullptr;
    engine::ProgressFill* Slider = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void Btn_Edit_CallBack();
    // The interval starts again now; the list offers Undo.
    void BtnDone_CallBack();
};
