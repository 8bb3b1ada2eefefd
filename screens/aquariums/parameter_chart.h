#pragma once
// The drawing of one parameter over time: the tank's limit band shaded, the readings as a line
// with points that breaks where a test did not measure the parameter, the points outside the
// band in the colours of the test rows' marks, dates along the bottom in the window's language
// and the values up the side in round steps. Its series are made once and refilled, so a
// change of range or parameter draws at once.
#include <QChartView>
#include <vector>

#include "screens/aquariums/chart_rules.h"

class QAreaSeries;
class QDateTimeAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class ParameterChart : public QChartView {
    Q_OBJECT
public:
    explicit ParameterChart(QWidget* parent = nullptr);

    // Draws chart; chinese picks the date forms of the Chinese window.
    void Show(const aquariums::ChartData& chart, bool chinese);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineSeries* NewLine();
    QScatterSeries* NewPoints(const QColor& colour);
    void Attach(class QAbstractSeries* series);

    QChart* chart_ = nullptr;
    QDateTimeAxis* dates_ = nullptr;
    QValueAxis* values_ = nullptr;
    QLineSeries* bandHigh_ = nullptr;
    QLineSeries* bandLow_ = nullptr;
    QAreaSeries* band_ = nullptr;
    std::vector<QLineSeries*> lines_;  // one stretch of the line each; more are made as needed
    QScatterSeries* inBand_ = nullptr;
    QScatterSeries* above_ = nullptr;
    QScatterSeries* below_ = nullptr;
};
