#include "screens/aquariums/parameter_chart.h"

#include <QAreaSeries>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "records/tick.h"

namespace {

// The colours of the theme: the line, the band, and the marks of the test rows.
const QColor kLine(0x0b, 0x7a, 0x8a);
const QColor kBand(0x0b, 0x7a, 0x8a, 40);
const QColor kAbove(0xc5, 0x30, 0x30);
const QColor kBelow(0x8a, 0x50, 0x00);
const QColor kGrid(0xd8, 0xe5, 0xeb);
const QColor kLabel(0x50, 0x70, 0x7c);

constexpr int kMinimumHeight = 200;
constexpr int kPointSize = 8;
constexpr int kLabelSize = 11;
constexpr int kPixelsPerDateLabel = 90;  // room for one date along the bottom
constexpr int kValueTicks = 5;
constexpr int kLongSpanDays = 180;  // past this the dates name months, not days
constexpr double kValuePad = 0.1;   // room above and below the highest and lowest value

// A tick stamp of local wall-clock time as the axis counts it: milliseconds since the epoch,
// which the axis shows in local time again.
qreal AxisTime(std::int64_t ticks) {
    const CalendarTime t = CalendarFromTicks(ticks);
    const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    return static_cast<qreal>(local.toMSecsSinceEpoch());
}

}  // namespace

ParameterChart::ParameterChart(QWidget* parent) : QChartView(parent) {
    setObjectName("Chart_view");
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(kMinimumHeight);
    // The chart stands on its card: no frame and no background of its own.
    setFrameShape(QFrame::NoFrame);
    setStyleSheet("background: transparent;");
    chart_ = new QChart;
    chart_->legend()->hide();
    chart_->setBackgroundVisible(false);
    chart_->setMargins(QMargins(0, 0, 0, 0));
    setChart(chart_);

    QFont labels = font();
    labels.setPixelSize(kLabelSize);
    dates_ = new QDateTimeAxis(chart_);
    values_ = new QValueAxis(chart_);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(dates_), static_cast<QAbstractAxis*>(values_)}) {
        axis->setLabelsFont(labels);
        axis->setLabelsColor(kLabel);
        axis->setGridLineColor(kGrid);
        axis->setLinePenColor(kGrid);
    }
    values_->setTickCount(kValueTicks);
    values_->setLabelFormat("%g");
    chart_->addAxis(dates_, Qt::AlignBottom);
    chart_->addAxis(values_, Qt::AlignLeft);

    bandHigh_ = new QLineSeries(chart_);
    bandLow_ = new QLineSeries(chart_);
    band_ = new QAreaSeries(bandHigh_, bandLow_);
    band_->setBrush(kBand);
    band_->setPen(QPen(Qt::NoPen));
    Attach(band_);
    inBand_ = NewPoints(kLine);
    above_ = NewPoints(kAbove);
    below_ = NewPoints(kBelow);
}

void ParameterChart::Attach(QAbstractSeries* series) {
    chart_->addSeries(series);
    series->attachAxis(dates_);
    series->attachAxis(values_);
}

QLineSeries* ParameterChart::NewLine() {
    auto* line = new QLineSeries(chart_);
    line->setPen(QPen(kLine, 2));
    Attach(line);
    // The points stay above every stretch of the line.
    for (QScatterSeries* points : {inBand_, above_, below_}) {
        if (!points) continue;
        chart_->removeSeries(points);
        Attach(points);
    }
    return line;
}

QScatterSeries* ParameterChart::NewPoints(const QColor& colour) {
    auto* points = new QScatterSeries(chart_);
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(kPointSize);
    points->setColor(colour);
    points->setBorderColor(Qt::white);
    Attach(points);
    return points;
}

void ParameterChart::Show(const aquariums::ChartData& chart, bool chinese) {
    const qreal from = AxisTime(chart.from);
    qreal to = AxisTime(chart.to);
    if (to <= from) to = from + static_cast<qreal>(kTicksPerDay / 10'000);

    // The value range holds every point and the band, with a little room, in round steps.
    float low = chart.hasBand ? std::min(chart.low, chart.high) : 0;
    float high = chart.hasBand ? std::max(chart.low, chart.high) : 0;
    bool any = chart.hasBand;
    QList<QPointF> inBand, above, below;
    std::vector<QList<QPointF>> stretches;
    for (std::size_t i = 0, run = 0; i < chart.points.size(); ++i) {
        const aquariums::ChartPoint& p = chart.points[i];
        const QPointF at(AxisTime(p.when), p.value);
        if (run < chart.runs.size() && chart.runs[run] == i) {
            stretches.emplace_back();
            ++run;
        }
        stretches.back().append(at);
        (p.mark == water::Mark::Above   ? above
         : p.mark == water::Mark::Below ? below
                                        : inBand)
            .append(at);
        low = any ? std::min(low, p.value) : p.value;
        high = any ? std::max(high, p.value) : p.value;
        any = true;
    }
    double pad = (static_cast<double>(high) - low) * kValuePad;
    if (pad <= 0) pad = std::max(1.0, std::abs(static_cast<double>(high)) * kValuePad);
    values_->setRange(low - pad, high + pad);
    values_->applyNiceNumbers();

    const bool longSpan = to - from > static_cast<qreal>(kLongSpanDays) * 86'400'000.0;
    dates_->setFormat(chinese ? (longSpan ? "yyyy年M月" : "M月d日")
                              : (longSpan ? "MMM yyyy" : "d MMM"));
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));

    band_->setVisible(chart.hasBand);
    if (chart.hasBand) {
        bandHigh_->replace(QList<QPointF>{{from, chart.high}, {to, chart.high}});
        bandLow_->replace(QList<QPointF>{{from, chart.low}, {to, chart.low}});
    }
    // A stretch of one point is its point alone; the others each take a line.
    std::size_t used = 0;
    for (QList<QPointF>& stretch : stretches) {
        if (stretch.size() < 2) continue;
        if (used == lines_.size()) lines_.push_back(NewLine());
        lines_[used++]->replace(stretch);
    }
    for (std::size_t i = used; i < lines_.size(); ++i) lines_[i]->clear();
    inBand_->replace(inBand);
    above_->replace(above);
    below_->replace(below);
}

void ParameterChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    dates_->setTickCount(std::max(2, width() / kPixelsPerDateLabel));
}
