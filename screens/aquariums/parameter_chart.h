#pragma once
// The drawing of one parameter over time: the tank's limit band shaded, the readings as a line
// with points that breaks where a test did not measure the parameter, the points outside the
// band in the colours of the test rows' marks, dates along the bottom in the window's language
// and the values up the side in round steps. Qt Charts lays out the plot, its axes, grid and
// band; the readings are one layer over the plot that draws every segment and point at once,
// because a series for each stretch of the line, or a scene item for each point, costs far
// more than a frame on a tank of thousands of tests.
#include <QChartView>

#include "screens/aquariums/chart_rules.h"

class QAreaSeries;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
class ReadingsLayer;

class ParameterChart : public QChartView {
    Q_OBJECT
public:
    explicit ParameterChart(QWidget* parent = nullptr);

    // Draws chart; chinese picks the date forms of the Chinese window.
    void Show(const aquariums::ChartData& chart, bool chinese);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QChart* chart_ = nullptr;
    QDateTimeAxis* dates_ = nullptr;
    QValueAxis* values_ = nullptr;
    QLineSeries* bandHigh_ = nullptr;
    QLineSeries* bandLow_ = nullptr;
    QAreaSeries* band_ = nullptr;
    ReadingsLayer* readings_ = nullptr;
};
