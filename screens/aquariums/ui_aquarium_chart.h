#pragma once
// A tank's water history: one parameter's tests over 30 days, 90 days, a year or every test,
// against the tank's limit band, with the number of readings drawn and of those outside the
// band. Previous and next walk the tank's active parameters; the picture can be saved as a
// PNG. It opens over the water-test list or the overview and closes back to it.
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "records/data_aquarium.h"
#include "screens/aquariums/chart_rules.h"
#include "shell/my_text.h"
#include "shell/ui_base.h"

class ParameterChart;

class UI_Aquarium_Chart : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Aquarium_Chart(QWidget* parent = nullptr);

    // Opens the chart of tank on 90 days, on slot, or on its first active parameter when slot
    // is none or not active.
    void Open(std::shared_ptr<Data_Aquarium> tank, std::optional<std::size_t> slot = {});
    // Shows the range at index (of kChartRangeDays).
    void ShowRange(std::size_t index);
    // Writes the chart as a PNG to path (".png" added when it has no such ending); tells the
    // user where it went or that it could not be written. Nothing is left half-written.
    bool SavePicture(const QString& path);

    std::shared_ptr<Data_Aquarium> ChildData;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Low = nullptr;
    QLabel* Text_High = nullptr;
    MyText* Text_Empty = nullptr;
    std::array<QPushButton*, aquariums::kChartRangeDays.size()> Btn_Range{};

    int Points() const { return static_cast<int>(data_.points.size()); }
    int OutOfBand() const { return data_.outOfBand; }
    int nSlot() const { return slot_ ? static_cast<int>(*slot_) : -1; }
    int nRange() const { return static_cast<int>(range_); }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnPrev_CallBack();
    void BtnNext_CallBack();
    void BtnShare_CallBack();
    void BtnClose_CallBack();

private:
    void Build();
    void Step(int step);

    std::optional<std::size_t> slot_;
    std::size_t range_ = aquariums::kFirstChartRange;
    aquariums::ChartData data_;
    ParameterChart* chart_ = nullptr;
    QWidget* card_ = nullptr;         // what the saved picture shows
    std::array<QWidget*, 2> walk_{};  // the previous and next arrows
    QWidget* share_ = nullptr;
    QWidget* limits_ = nullptr;
    QWidget* noBand_ = nullptr;
    QWidget* summary_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* outOfBand_ = nullptr;
};
