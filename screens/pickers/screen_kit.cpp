/*
 * Builds widgets that the theme styles by object name and a dynamic "role" property. The larger
 * builders rest on the smaller ones: UserText starts from Value, MakePopup places a Card, and both
 * button builders load their images through Picture. ShowUrgency instead restyles finished widgets
 * at run time, the label through SetStyleProperty and the bar through its palette.
 */
#include "screens/pickers/screen_kit.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/controls.h"
#include "platform/resources.h"
#include "shell/panel_geometry.h"
#include "shell/ui_main_menu.h"

namespace kit {

namespace {

// A button sized by the caption and picture laid out inside it.
class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // The button has no text or icon of its own, so the inner layout's size must count. expandedTo
    // takes the larger width and the larger height: a layout hint of 120x30 and a button hint of
    // 80x40 give 120x40.
    QSize sizeHint() const override {
        return layout() ? layout()->sizeHint().expandedTo(QPushButton::sizeHint())
                        : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize().expandedTo(QPushButton::minimumSizeHint())
                        : QPushButton::minimumSizeHint();
    }
};

}  // namespace

MyText* Caption(MyText* label, const QString& role) {
    label->setProperty("role", role);
    label->setWordWrap(true);
    return label;
}

QLabel* Value(QWidget* parent, const QString& name, const QString& role) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("role", role);
    return label;
}

QLabel* UserText(QWidget* parent, const QString& name, const QString& role) {
    QLabel* label = Value(parent, name, role);
    label->setWordWrap(true);
    // Ignored: the width comes from the layout, not from the text; a word longer than the row
    // is cut at its edge.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The policy built above starts without this flag; with it the layout can give a wrapped text
    // more height when its row is narrow.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

QPushButton* TextButton(QWidget* parent, const QString& name, MyText* caption, const QString& role,
                        const QString& picture) {
    auto* button = new CaptionButton(parent);
    button->setObjectName(name);
    button->setProperty("role", role);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    // This stretch and the one after the caption keep picture and caption together in the middle.
    row->addStretch();
    if (!picture.isEmpty()) {
        auto* image = new QLabel(button);
        image->setObjectName("img");
        image->setPixmap(
            Picture("ui", picture).scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // The picture lies over the button, so mouse events must pass through it to reach the
        // button.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(image);
    }
    MyText* text = caption;
    // The button becomes the caption's owner; a caption made with a null parent has no other.
    text->setParent(button);
    text->setProperty("role", "button");
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text);
    row->addStretch();
    button->setMinimumHeight(48);
    return button;
}

QPushButton* IconButton(QWidget* parent, const QString& name, const QString& picture,
                        const QString& role) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("role", role);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(Picture("ui", picture)));
    button->setIconSize(role == QLatin1String("arrow") ? QSize(30, 30) : QSize(24, 24));
    button->setMinimumSize(44, 44);
    return button;
}

QFrame* Card(QWidget* parent, const QString& name, const QString& role) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    card->setProperty("role", role);
    return card;
}

QFrame* MakePopup(QWidget* panel, const QString& cardName) {
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("role", "dim");
    shell::FillParent(panel);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(20, 20, 20, 20);
    // Equal stretches above and below centre the card vertically, while its width follows the
    // panel's less the margins.
    outer->addStretch();
    QFrame* card = Card(panel, cardName, "popup");
    outer->addWidget(card);
    outer->addStretch();
    return card;
}

QWidget* ScrollContent(QWidget* parent, QScrollArea** scroll) {
    auto* area = new QScrollArea(parent);
    area->setObjectName("Scroll");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(area);
    content->setObjectName("Content");
    area->setWidget(content);
    if (scroll) *scroll = area;
    return content;
}

void MakeScreen(QWidget* panel) {
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("role", "screen");
    // The bar's height comes off the bottom; a parent lower than the bar gives height 0, not a
    // negative one.
    shell::FollowParent(panel, [](const QRect& r) {
        return QRect(r.left(), r.top(), r.width(),
                     std::max(0, r.height() - UI_MainMenu::kBarHeight));
    });
}

// Both comparisons are strict, so exactly 0.5 is "soon" and exactly 0.2 is "due". A bar that is
// not a ProgressFill counts as 0: the label turns "due" and the bar is left alone.
void ShowUrgency(QLabel* daysLeft, QWidget* bar) {
    auto* fill = qobject_cast<engine::ProgressFill*>(bar);
    const double value = fill ? fill->value() : 0;
    const char* level = value > 0.5 ? "ok" : value > 0.2 ? "soon" : "due";
    SetStyleProperty(daysLeft, "level", QString::fromLatin1(level));
    if (!fill) return;
    // The fill paints with the palette: the track is Mid, the filled part Highlight.
    static const QColor kColours[] = {QColor(0x1f, 0xa8, 0x7a), QColor(0xf0, 0x9a, 0x1a),
                                      QColor(0xe0, 0x4f, 0x4f)};
    QPalette palette = fill->palette();
    palette.setColor(QPalette::Mid, QColor(0xe2, 0xea, 0xee));
    // These thresholds repeat those of level above; change both together, or label and bar
    // disagree.
    palette.setColor(QPalette::Highlight, kColours[value > 0.5 ? 0 : value > 0.2 ? 1 : 2]);
    fill->setPalette(palette);
}

void SetStyleProperty(QWidget* widget, const char* property, const QString& value) {
    // Skips the costly restyling when nothing changes. An unset property reads as an empty string,
    // so setting "" on a fresh widget does nothing.
    if (widget->property(property).toString() == value) return;
    widget->setProperty(property, value);
    // Qt does not re-evaluate property selectors when a property changes; removing and reapplying
    // the style makes it do so.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QPixmap Picture(const QString& folder, const QString& name) {
    return platform::Picture(folder.toStdString() + "/", name.toStdString());
}

}  // namespace kit
