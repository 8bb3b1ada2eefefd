#include "screens/creatures/creature_badges.h"

#include "screens/kit/widgets.h"

namespace creatures {

QWidget* Badge(QWidget* parent, TextKey key, const char* tone) {
    MyText* badge = kit::Caption(parent, key, QStringLiteral("badge"));
    badge->setWordWrap(false);
    badge->setProperty("tone", QString::fromLatin1(tone));
    badge->hide();
    return badge;
}

std::array<QWidget*, 5> TypeBadges(QWidget* parent) {
    // The type names of the catalog, in its order: fish, coral, invertebrate, algae, other.
    return {Badge(parent, txt::Fish_48, "fish"), Badge(parent, txt::Coral_49, "coral"),
            Badge(parent, txt::Invertebrate_50, "invert"), Badge(parent, txt::Algae_51, "algae"),
            Badge(parent, txt::Other_40, "other")};
}

}  // namespace creatures
