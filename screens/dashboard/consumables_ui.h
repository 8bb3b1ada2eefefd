#pragma once
// One reminder row of the dashboard: a consumable's name, its days left and a bar.
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

#include "engine/controls.h"
#include "records/data_consumables.h"
#include "shell/ui_base.h"

class ConsumablesUI : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ConsumablesUI(QWidget* parent = nullptr);

    std::shared_ptr<Data_Consumables> _ChildData;
    engine::ProgressFill* ConsumeSlider = nullptr;
    QLabel* Text_ConsumeName = nullptr;
    QLabel* Text_ConsumeDay = nullptr;
    // What Done does on the dashboard that shows the row.
    std::function<void(const std::shared_ptr<Data_Consumables>&)> OnDone;

public slots:
    void OpenUI() override;
    void Refresh();
    // The interval starts again now; the dashboard offers Undo.
    void BtnDone_CallBack();
};
