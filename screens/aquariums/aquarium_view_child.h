#pragma once
// One parameter cell of a water test: the parameter's name, the measured value or "-", and
// the marks for a value above the upper limit and below the lower. The overview shows the
// latest test in a fixed set of them, and every test row its own.
#include <QLabel>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/behaviour.h"
#include "records/data_custom_define.h"
#include "records/data_custom_node.h"
#include "screens/aquariums/aquarium_rules.h"

class AquariumView_Child : public engine::Behaviour {
    Q_OBJECT
public:
    // The cells a set of them has: one for each slot of a test.
    static constexpr int kCells = Data_CustomNode::kDefaultPositions;

    explicit AquariumView_Child(QWidget* parent = nullptr);

    QWidget* MeObj = nullptr;  // the whole cell (the cell itself)
    QLabel* Text_Name = nullptr;
    QLabel* Text_Var = nullptr;
    // Element 0: the value is above the upper limit; element 1: below the lower limit.
    std::array<QWidget*, 2> Obj_UpDown{};

    // Shows one parameter's reading; the cell is shown.
    void Show(const Data_CustomDefine& param, const aquariums::Reading& reading);
    // The slot of the parameter the cell shows.
    std::size_t Slot() const { return slot_; }
    // Makes the whole cell a button ("Btn_Chart", handler BtnChart_CallBack) that hands open
    // the slot it shows.
    void OpensChart(std::function<void(std::size_t)> open);
    // Hides the cell and both marks.
    void Clear();

    // Fills cells from the first with the active slots of test against set; every other cell
    // stays hidden. A null test hides them all.
    static void ShowTest(std::span<AquariumView_Child* const> cells,
                         const std::vector<Data_CustomDefine>& set, const Data_CustomNode* test);
    // Makes the cells under parent in grid, three to a line, as the screens lay them out.
    static void MakeGrid(QWidget* parent, class QGridLayout* grid,
                         std::span<AquariumView_Child*> cells);

private:
    std::size_t slot_ = 0;
};
