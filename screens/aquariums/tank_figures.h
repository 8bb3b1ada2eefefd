#pragma once
// The parts that the tank screens share: a figure under its caption, the countdown to the next
// maintenance (a bar, and the days left with the words around them), and the frame of a dated
// log row.
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "engine/controls.h"
#include "records/data_aquarium.h"
#include "shell/my_text.h"

namespace aquariums {

// caption above a new value label in the grid's cell; returns the value label.
QLabel* AddFigure(QGridLayout* grid, MyText* caption, int row, int col);

// The days-left label with the words of "{0} left" around it, in a box of its own so that the
// words go with the figure when there is nothing to count.
QWidget* DaysLeftBox(QWidget* parent, QLabel* days);

// Writes the tank's countdown as of now: the bar, and the days left or nothing when no entry
// has a date to count from. The newest entry is taken as the log sorts it.
void ShowCountdown(Data_Aquarium& tank, std::int64_t now, engine::ProgressFill* bar, QLabel* days,
                   QWidget* daysBox);

// A tank's three header figures: creatures, devices placed, and the total cost (no "$").
void ShowStockFigures(const Data_Aquarium& tank, QLabel* creatures, QLabel* devices, QLabel* cost);

// Lays a log row (a water test, a maintenance entry) out as one button that fills it, headed by
// the record's date and, on the right, the days since; returns the column for the rest.
QVBoxLayout* DatedRow(QWidget* row, QWidget* button, QLabel* date, QLabel* days);

}  // namespace aquariums
