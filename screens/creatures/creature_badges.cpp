#include "screens/creatures/creature_badges.h"

#include "screens/kit/widgets.h"

namespace creatures {

QWidget* Badge(QWidget* parent, const char* key, const char* tone) {
    MyText* badge = kit::Caption(parent, key, QStringLiteral("badge"));
    badge->setWordWrap(false);
    badge->setProperty("tone", QString::fromLatin1(tone));
    badge->hide();
    return badge;
}

std::array<QWidget*, 5> TypeBadges(QWidget* parent) {
    // The type names of the catalog, in its order: fish, coral, invertebrate, algae, other.
    return {Badge(parent, "48", "fish"), Badge(parent, "49", "coral"),
            Badge(parent, "50", "invert"), Badge(parent, "51", "algae"),
            Badge(parent, "40", "other")};
}

}  // namespace creatures
