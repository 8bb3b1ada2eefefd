#pragma once
// One reading of the water before a loss, in a dead creature's detail panel: the parameter, the
// value with the mark of a reading outside its band, and the test's date. The readings are a
// strip of these rows under the creature's dates, made as needed and reused.
#include <QLabel>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "store/losses.h"

class LossReading_Child : public engine::Behaviour {
    Q_OBJECT
public:
    explicit LossReading_Child(QWidget* parent = nullptr);

    QLabel* Text_Name = nullptr;
    QLabel* Text_Var = nullptr;
    QLabel* Text_Date = nullptr;
    // Element 0: above the upper limit; element 1: below the lower limit.
    std::array<QWidget*, 2> Obj_UpDown{};

    void Show(const losses::LossReading& reading);
};

// The strip: as many rows as readings, in their order; the rest of the rows hidden.
class LossReadings {
public:
    LossReadings(QWidget* parent, QVBoxLayout* layout) : parent_(parent), layout_(layout) {}
    void Show(const std::vector<losses::LossReading>& readings);
    int Count() const { return shown_; }
    LossReading_Child* At(int i) const;

private:
    QWidget* parent_;
    QVBoxLayout* layout_;
    std::vector<LossReading_Child*> rows_;
    int shown_ = 0;
};
