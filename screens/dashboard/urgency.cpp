#include "screens/dashboard/urgency.h"

#include "screens/kit/widgets.h"

namespace consumables {

void ShowUrgency(QLabel* daysLeft, engine::ProgressFill* bar) {
    const double value = bar->value();
    const int level = value > 0.5 ? 0 : value > 0.2 ? 1 : 2;
    static const char* const kLevels[] = {"ok", "soon", "due"};
    kit::SetStyleProperty(daysLeft, "level", QString::fromLatin1(kLevels[level]));
    // The fill paints with the palette: the track is Mid, the filled part Highlight.
    static const QColor kColours[] = {QColor(0x1f, 0xa8, 0x7a), QColor(0xf0, 0x9a, 0x1a),
                                      QColor(0xe0, 0x4f, 0x4f)};
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Mid, QColor(0xe2, 0xea, 0xee));
    palette.setColor(QPalette::Highlight, kColours[level]);
    bar->setPalette(palette);
}

}  // namespace consumables
