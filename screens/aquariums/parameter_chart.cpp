#include "screens/aquariums/parameter_chart.h"

#include <QAreaSeries>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsItem>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/clock.h"
#include "core/tick.h"

namespace {

// The colours of the theme: the line, the band, and the marks of the test rows.
const QColor kLine(0x0b, 0x7a, 0x8a);
const QColor kBand(0x0b, 0x7a, 0x8a, 40);
const QColor kAbove(0xc5, 0x30, 0x30);
const QColor kBelow(0x8a, 0x50, 0x00);
const QColor kGrid(0xd8, 0xe5, 0xeb);
const QColor kLabel(0x50, 0x70, 0x7c);

constexpr int kMinimumHeight = 200;
constexpr qreal kLineWidth = 2;
constexpr qreal kPointRadius = 4;
constexpr int kLabelSize = 11;
constexpr int kPixelsPerDateLabel = 90;  // room for one date along the bottom
constexpr int kValueTicks = 5;
constexpr int kLongSpanDays = 180;  // past this the dates name months, not days
constexpr double kValuePad = 0.1;   // room above and below the highest and lowest value
constexpr double kMsPerDay = 86'400'000.0;

// Tick stamps of local wall-clock time as the axis counts them: milliseconds since the epoch,
// which the axis shows in local time again. One offset from UTC serves the whole chart, taken
// at its end: across a change to or from summer time a reading sits an hour off, which a chart
// of days does not show, and the thousands of readings are not each looked up in the zone.
class AxisClock {
public:
    explicit AxisClock(std::int64_t ticks) {
        const CalendarTime t = CalendarFromTicks(ticks);
        const QDateTime local(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
        offsetMs_ = static_cast<qreal>(local.offsetFromUtc()) * 1000;
    }
    qreal operator()(std::int64_t ticks) const {
        return static_cast<qreal>(core::UnixMs(ticks)) - offsetMs_;
    }

private:
    qreal offsetMs_ = 0;
};

}  // namespace

// The readings over the plot area: the line stretch by stretch (each stretch starts afresh, so
// the readings on either side of a gap are not joined), then the points, each in the colour of
// its mark. It maps its values to the plot again whenever the plot area or the axes change.
class ReadingsLayer : public QGraphicsItem {
public:
    struct Point {
        QPointF value;
        water::Mark mark;
    };

    ReadingsLayer(QChart* chart, QAbstractSeries* axes)
        : QGraphicsItem(chart), chart_(chart), axes_(axes) {
        setZValue(chart->zValue() + 1'000);  // above the band and the grid
    }

    void Set(std::vector<std::vector<QPointF>> stretches, std::vector<Point> points) {
        stretches_ = std::move(stretches);
        points_ = std::move(points);
        Remap();
    }

    void Remap() {
        prepareGeometryChange();
        segments_.clear();
        for (const auto& stretch : stretches_) AddStretch(stretch);
        for (auto& marked : dots_) marked.clear();
        // A point drawn on one already drawn in the same pixel adds nothing.
        std::array<QSet<std::pair<int, int>>, 3> drawn;
        for (const Point& p : points_) {
            const QPointF at = chart_->mapToPosition(p.value, axes_);
            const auto m = static_cast<std::size_t>(p.mark);
            if (drawn[m].contains({qRound(at.x()), qRound(at.y())})) continue;
            drawn[m].insert({qRound(at.x()), qRound(at.y())});
            dots_[m].push_back(at);
        }
        plot_ =
            chart_->plotArea().adjusted(-kPointRadius, -kPointRadius, kPointRadius, kPointRadius);
        update();
    }

    QRectF boundingRect() const override { return plot_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setClipRect(plot_);
        // Separate segments: one long path of many crossings costs the painter a hundred times
        // more to fill.
        painter->setPen(QPen(kLine, kLineWidth));
        painter->drawLines(segments_);
        // Each point is a picture of its dot, made once a colour: thousands of them are
        // copied, not each drawn as a circle.
        for (std::size_t m = 0; m < dots_.size(); ++m) {
            const QPixmap& dot = Dot(m);
            const QPointF centre(dot.width() / 2.0, dot.height() / 2.0);
            for (const QPointF& at : dots_[m]) painter->drawPixmap(at - centre, dot);
        }
    }

private:
    // The dot of a point of mark m: a circle in the colour of its mark with a white rim.
    const QPixmap& Dot(std::size_t m) {
        if (dotPictures_[m].isNull()) {
            const std::array<QColor, 3> colours{kLine, kAbove, kBelow};  // by water::Mark
            const int side = static_cast<int>(std::ceil(kPointRadius * 2)) + 2;
            QPixmap dot(side, side);
            dot.fill(Qt::transparent);
            QPainter paint(&dot);
            paint.setRenderHint(QPainter::Antialiasing);
            paint.setPen(QPen(Qt::white, 1));
            paint.setBrush(colours[m]);
            paint.drawEllipse(QPointF(side / 2.0, side / 2.0), kPointRadius, kPointRadius);
            dotPictures_[m] = dot;
        }
        return dotPictures_[m];
    }

    // The segments of one stretch. Where several readings fall in one pixel column, which a
    // range of thousands does on a phone, that column is one upright segment from the lowest
    // to the highest of them, joined to its neighbours: the same picture from far fewer lines.
    void AddStretch(const std::vector<QPointF>& stretch) {
        bool open = false;
        int column = 0;
        QPointF last;
        qreal top = 0, bottom = 0;
        auto close = [&] {
            if (top != bottom) segments_.append(QLineF(column, top, column, bottom));
        };
        for (const QPointF& value : stretch) {
            const QPointF at = chart_->mapToPosition(value, axes_);
            if (open && qRound(at.x()) == column) {
                top = std::min(top, at.y());
                bottom = std::max(bottom, at.y());
                last = at;
                continue;
            }
            if (open) {
                close();
                segments_.append(QLineF(last, at));
            }
            open = true;
            column = qRound(at.x());
            last = at;
            top = bottom = at.y();
        }
        if (open) close();
    }

    QChart* chart_;
    QAbstractSeries* axes_;  // a series on both axes, for mapping values to the plot
    std::vector<std::vector<QPointF>> stretches_;
    std::vector<Point> points_;
    QList<QLineF> segments_;
    std::array<std::vector<QPointF>, 3> dots_;  // the points' places, by their mark
    std::array<QPixmap, 3> dotPictures_;
    QRectF plot_;
};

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
    chart_->addSeries(band_);
    band_->attachAxis(dates_);
    band_->attachAxis(values_);
    readings_ = new ReadingsLayer(chart_, band_);
    connect(chart_, &QChart::plotAreaChanged, this, [this] { readings_->Remap(); });
}

void ParameterChart::Show(const aquariums::ChartData& chart, bool chinese) {
    const AxisClock AxisTime(chart.to);
    const qreal from = AxisTime(chart.from);
    qreal to = AxisTime(chart.to);
    if (to <= from) to = from + kMsPerDay;

    // The value range holds every point and the band, with a little room, in round steps.
    float low = chart.hasBand ? std::min(chart.low, chart.high) : 0;
    float high = chart.hasBand ? std::max(chart.low, chart.high) : 0;
    bool any = chart.hasBand;
    std::vector<ReadingsLayer::Point> points;
    std::vector<std::vector<QPointF>> stretches;
    points.reserve(chart.points.size());
    for (std::size_t i = 0, run = 0; i < chart.points.size(); ++i) {
        const aquariums::ChartPoint& p = chart.points[i];
        const QPointF at(AxisTime(p.when), p.value);
        if (run < chart.runs.size() && chart.runs[run] == i) {
            stretches.emplace_back();
            ++run;
        }
        stretches.back().push_back(at);
        points.push_back({at, p.mark});
        low = any ? std::min(low, p.value) : p.value;
        high = any ? std::max(high, p.value) : p.value;
        any = true;
    }
    double pad = (static_cast<double>(high) - low) * kValuePad;
    if (pad <= 0) pad = std::max(1.0, std::abs(static_cast<double>(high)) * kValuePad);
    values_->setRange(low - pad, high + pad);
    values_->applyNiceNumbers();

    const bool longSpan = to - from > kLongSpanDays * kMsPerDay;
    // The axis names its months in the chart's locale, which is the system's unless set: an
    // English window on a Chinese system would read "27 9月".
    const QLocale language = chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                     : QLocale(QLocale::English, QLocale::UnitedStates);
    if (chart_->locale() != language) chart_->setLocale(language);
    dates_->setFormat(chinese ? (longSpan ? "yyyy年M月" : "M月d日")
                              : (longSpan ? "MMM yyyy" : "d MMM"));
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));

    // Without a band the area is kept on the axes, out of sight, for mapping the readings.
    band_->setOpacity(chart.hasBand ? 1 : 0);
    const qreal top = chart.hasBand ? chart.high : 0;
    const qreal bottom = chart.hasBand ? chart.low : 0;
    bandHigh_->replace(QList<QPointF>{{from, top}, {to, top}});
    bandLow_->replace(QList<QPointF>{{from, bottom}, {to, bottom}});
    readings_->Set(std::move(stretches), std::move(points));
}

void ParameterChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    dates_->setTickCount(std::max(2, width() / kPixelsPerDateLabel));
}
