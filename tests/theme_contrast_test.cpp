// Every text colour of the theme against the background it stands on reaches a contrast of at
// least 4.5:1, read from the theme file itself so that a later change of a colour is checked.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace {

// A file that can't be opened gives an empty string, which the test rejects before it looks up any
// colour.
QString Theme() {
    QFile file(QStringLiteral(REEF_SOURCE_DIR "/assets/theme.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of property in the rule whose selector is exactly selector.
QColor RuleColour(const QString& theme, const QString& selector, const QString& property) {
    // Escaping makes the brackets and quotes of the selector literal. The brace must follow the
    // selector directly, so QPushButton does not pick up the rule of QPushButton[role="chip"]. The
    // capture is the rule's body up to its closing brace.
    const QRegularExpression rule(QRegularExpression::escape(selector) + R"(\s*\{([^}]*)\})");
    const auto match = rule.match(theme);
    if (!match.hasMatch()) return {};
    // The property must start the body or follow a semicolon or white space; otherwise "color"
    // would also match the end of "background-color". Only six-digit hex values are read, so a
    // named colour or rgb() comes back as an invalid QColor.
    const QRegularExpression value("(?:^|;|\\s)" + property + R"(\s*:\s*(#[0-9a-fA-F]{6}))");
    const auto colour = value.match(match.captured(1));
    return colour.hasMatch() ? QColor(colour.captured(1)) : QColor();
}

// Relative luminance as WCAG defines it: each channel is made linear and then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double Luminance(const QColor& c) {
    auto channel = [](double v) {
        v /= 255.0;
        // The straight-line part covers channel values 0 to 10, since 0.03928 * 255 is about
        // 10.02.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. Equal colours give
// 1, and black with white gives 1.05 / 0.05 = 21. The added 0.05 also keeps the divisor above zero
// for black.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text and background usually come from different rules, because a label often stands on a
// parent's colour. Where one rule sets both, as for the badges, the two selectors are the same.
struct Pair {
    const char* text;        // selector of the text's rule
    const char* background;  // selector of the background's rule
    const char* backgroundProperty;
};

TEST(ThemeContrastTest, EveryTextReadsOnItsBackground) {
    const QString theme = Theme();
    ASSERT_FALSE(theme.isEmpty());
    // A text that appears on several surfaces needs a row for each one, as the days-left labels
    // have for rows and reminders. A new text style is checked only once it is listed here.
    const Pair pairs[] = {
        {"QLabel[role=\"income\"]", "QFrame[role=\"card\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"ok\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"soon\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"due\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"ok\"]", "[role=\"reminder\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"soon\"]", "[role=\"reminder\"]", "background-color"},
        {"QLabel[role=\"daysleft\"][level=\"due\"]", "[role=\"reminder\"]", "background-color"},
        {"QLabel[role=\"version\"]", "[role=\"screen\"]", "background-color"},
        {"QLabel[role=\"hint\"]", "[role=\"screen\"]", "background-color"},
        {"QLabel[role=\"note\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"date\"]", "[role=\"reminder\"]", "background-color"},
        {"QLabel[role=\"subfigure\"]", "QFrame[role=\"card\"]", "background-color"},
        {"QLabel[role=\"warning\"]", "QFrame[role=\"popup\"]", "background-color"},
        {"QLabel[role=\"digitsep\"]", "QFrame[role=\"popup\"]", "background-color"},
        {"QPushButton[role=\"danger\"] QLabel", "QPushButton[role=\"danger\"]", "background-color"},
        {"QPushButton[role=\"link\"] QLabel", "QFrame[role=\"card\"]", "background-color"},
        {"QPushButton[role=\"secondary\"] QLabel", "QPushButton", "background-color"},
        {"QLabel[role=\"chipon\"]", "QPushButton[role=\"chip\"][on=\"true\"]", "background-color"},
        {"QLabel[role=\"chipon\"]", "QPushButton[role=\"chip\"]", "background-color"},
        {"QLabel[role=\"chipoff\"]", "QPushButton[role=\"chip\"]", "background-color"},
        {"QLabel[role=\"badge\"]", "QLabel[role=\"badge\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"fish\"]", "QLabel[role=\"badge\"][tone=\"fish\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"coral\"]", "QLabel[role=\"badge\"][tone=\"coral\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"invert\"]", "QLabel[role=\"badge\"][tone=\"invert\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"algae\"]", "QLabel[role=\"badge\"][tone=\"algae\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"other\"]", "QLabel[role=\"badge\"][tone=\"other\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"dead\"]", "QLabel[role=\"badge\"][tone=\"dead\"]", "background-color"},
        {"QLabel[role=\"badge\"][tone=\"sold\"]", "QLabel[role=\"badge\"][tone=\"sold\"]", "background-color"},
        {"QLabel[role=\"price\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"income\"]", "[role=\"row\"]", "background-color"},
        {"QLabel[role=\"paramname\"]", "[role=\"param\"]", "background-color"},
        {"QLabel[role=\"above\"]", "[role=\"param\"]", "background-color"},
        {"QLabel[role=\"below\"]", "[role=\"param\"]", "background-color"},
        {"QLabel[role=\"date\"]", "QPushButton[role=\"rowbutton\"]", "background-color"},
        {"QLabel[role=\"tab\"]", "[role=\"screen\"]", "background-color"},
        {"QLabel[role=\"instock\"]", "[role=\"row\"]", "background-color"},
    };
    for (const Pair& p : pairs) {
        const QColor text = RuleColour(theme, p.text, "color");
        const QColor background = RuleColour(theme, p.background, p.backgroundProperty);
        // A selector or property missing from the theme stops the test, so renaming a rule can't
        // quietly drop its check. Low contrast below is only an EXPECT, so one run reports all the
        // pairs that fall short.
        ASSERT_TRUE(text.isValid()) << p.text;
        ASSERT_TRUE(background.isValid()) << p.background;
        // On white, #767676 gives about 4.54 and passes, while #777777 gives about 4.48 and fails.
        EXPECT_GE(Contrast(text, background), 4.5)
            << p.text << " " << text.name().toStdString() << " on " << p.background << " "
            << background.name().toStdString();
    }
}

}  // namespace
