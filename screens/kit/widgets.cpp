/*
 * Creates the labels, buttons, pictures, layouts and pages that screens are assembled from, with
 * new widgets made as children of the parent handed in. Looks come from a role property that the
 * style sheet matches, not from colours or fonts set here. Richer makers build on simpler ones:
 * TextButton on LayoutButton, Row and Image, MakePopup on Column and Card. Labels with pictures go
 * through ShowPicture, which shares scaled copies in the application-wide QPixmapCache.
 */
#include "screens/kit/widgets.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/resources.h"
#include "screens/kit/metrics.h"
#include "shell/panel_geometry.h"
#include "shell/ui_main_menu.h"

namespace kit {

using namespace metrics;

namespace {

// A button sized by the caption and picture laid out inside it.
class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        // A push button measures only its own text and icon, not a layout inside it, so the
        // layout's size is merged in, the larger in each direction: 120x20 and 80x30 give 120x30.
        return layout() ? layout()->sizeHint().expandedTo(QPushButton::sizeHint())
                        : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override {
        // Keeps a tight parent layout from squeezing the button below what its contents need.
        return layout() ? layout()->minimumSize().expandedTo(QPushButton::minimumSizeHint())
                        : QPushButton::minimumSizeHint();
    }
};

}  // namespace

MyText* Caption(QWidget* parent, TextKey key, const QString& role) {
    auto* label = new MyText(parent, {}, key);
    label->setProperty("role", role);
    label->setWordWrap(true);
    return label;
}

QLabel* Value(QWidget* parent, const QString& role) {
    auto* label = new QLabel(parent);
    label->setProperty("role", role);
    return label;
}

QHBoxLayout* Around(QWidget* parent, TextKey key, QLabel* figure, const QString& role) {
    // The gaps are the parts' own, as the language spaces its words around the figure.
    auto* row = Row(0);
    // Both captions take the same key; TextPart chooses the side of the figure each one shows.
    // Neither wraps, so the words stay on the figure's line.
    MyText* before = Caption(parent, key, role);
    before->TextPart = MyText::Part::BeforeFigure;
    before->FigureGap = kTightGap;
    before->setWordWrap(false);
    MyText* after = Caption(parent, key, role);
    after->TextPart = MyText::Part::AfterFigure;
    after->FigureGap = kTightGap;
    after->setWordWrap(false);
    row->addWidget(before);
    row->addWidget(figure);
    row->addWidget(after);
    // The row is installed on no widget yet: the caller adds it to a layout of parent, or its
    // labels are left unplaced.
    return row;
}

ElidedLabel* UserText(QWidget* parent, const QString& role, int maxLines) {
    auto* label = new ElidedLabel(parent, maxLines);
    label->setProperty("role", role);
    return label;
}

QLabel* WholeText(QWidget* parent, const QString& role) {
    QLabel* label = Value(parent, role);
    label->setWordWrap(true);
    // Ignored: the width comes from the layout, not from the text; a word longer than the
    // line is cut at its edge.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // setSizePolicy replaces the whole policy, and a new one starts without this flag; a layout
    // would then not ask how tall the wrapped text gets.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

QPushButton* LayoutButton(QWidget* parent) {
    auto* button = new CaptionButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* TextButton(QWidget* parent, TextKey key, const QString& role, const QString& picture) {
    auto* button = LayoutButton(parent);
    button->setProperty("role", role);
    button->setCursor(Qt::PointingHandCursor);
    QHBoxLayout* row = Row(button, 0, kInlineGap);
    row->setContentsMargins(kCardPadding, 0, kCardPadding, 0);
    // This stretch and the one at the end keep picture and caption together in the middle of a
    // wider button.
    row->addStretch();
    if (!picture.isEmpty()) {
        QLabel* image = Image(button, "ui", picture, kIconSide - 2);
        image->setObjectName("img");
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(image);
    }
    auto* text = new MyText(button, QStringLiteral("Text"), key);
    text->setProperty("role", "button");
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setAlignment(Qt::AlignCenter);
    row->addWidget(text);
    row->addStretch();
    button->setMinimumHeight(kButtonHeight);
    return button;
}

QPushButton* IconButton(QWidget* parent, const QString& picture, const QString& role) {
    auto* button = new QPushButton(parent);
    button->setProperty("role", role);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(Picture("ui", picture)));
    // Only the arrow role gets the bigger picture; the minimum touch area is the same for every
    // role.
    const int side = role == QLatin1String("arrow") ? kBigIconSide : kIconSide;
    button->setIconSize(QSize(side, side));
    button->setMinimumSize(kTouchTarget, kTouchTarget);
    return button;
}

QFrame* Card(QWidget* parent, const QString& role) {
    auto* card = new QFrame(parent);
    card->setProperty("role", role);
    return card;
}

QPixmap Picture(const QString& folder, const QString& name) {
    return platform::Picture(folder.toStdString() + "/", name.toStdString());
}

bool ShowPicture(QLabel* image, const QString& folder, const QString& name, int side) {
    // The side is part of the key, so the sizes of one picture are kept apart: folder icon, name
    // a, side 40 gives kit/icon/a@40.
    const QString key = QStringLiteral("kit/%1/%2@%3").arg(folder, name).arg(side);
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        const QPixmap picture = Picture(folder, name);
        // A missing picture is not cached, so the next call looks for it again.
        if (!picture.isNull()) {
            // The longer edge becomes side: 200x100 at side 50 gives 50x25.
            scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPixmapCache::insert(key, scaled);
        }
    }
    // Set even when null, so that a label used again does not keep its former picture.
    image->setPixmap(scaled);
    return !scaled.isNull();
}

void ShowItemPicture(QLabel* image, const QString& folder, const std::string& strIcon,
                     const std::string& typePicture, int side) {
    // The type's picture is tried only after the item's own has failed; when both are missing, the
    // second call leaves the image empty.
    if (!strIcon.empty() && ShowPicture(image, folder, QString::fromStdString(strIcon), side))
        return;
    ShowPicture(image, QStringLiteral("image"), QString::fromStdString(typePicture), side);
}

QLabel* Image(QWidget* parent, const QString& folder, const QString& name, int side) {
    auto* image = new QLabel(parent);
    image->setAlignment(Qt::AlignCenter);
    image->setFixedSize(side, side);
    ShowPicture(image, folder, name, side);
    return image;
}

QVBoxLayout* Column(QWidget* widget, int margin, int spacing) {
    // The constructor installs the layout on widget, which must not have one yet.
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return column;
}

QHBoxLayout* Row(QWidget* widget, int margin, int spacing) {
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(spacing);
    return row;
}

QVBoxLayout* Column(int spacing) {
    auto* column = new QVBoxLayout;
    column->setSpacing(spacing);
    return column;
}

QHBoxLayout* Row(int spacing) {
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    return row;
}

void MakeScreen(QWidget* panel) {
    // Without this attribute a QWidget subclass does not paint the background its style sheet
    // gives it.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("role", "screen");
    shell::FollowParent(panel, [](const QRect& r) {
        // A rect lower than the menu bar gives height 0, not a negative one.
        return QRect(r.left(), r.top(), r.width(),
                     std::max(0, r.height() - UI_MainMenu::kBarHeight));
    });
}

void MakeSheet(QWidget* panel) {
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("role", "screen");
    shell::FillParent(panel);
}

QFrame* MakePopup(QWidget* panel, const QString& cardName) {
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("role", "dim");
    shell::FillParent(panel);
    QVBoxLayout* outer = Column(panel, kPopupMargin, 0);
    // Equal stretches above and below the card centre it vertically.
    outer->addStretch();
    QFrame* card = Card(panel, "popup");
    card->setObjectName(cardName);
    outer->addWidget(card);
    outer->addStretch();
    return card;
}

namespace {

// A scroll area as tall as what it holds, as far as its parent lets it be.
class FittingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        int content = 0;
        if (const QWidget* page = widget()) {
            // Wrapped texts take the height they need at the width they are given.
            const int width = viewport()->width();
            content = std::max(page->sizeHint().height(), page->minimumSizeHint().height());
            // With no viewport width yet, a wrapped height would mean nothing, so the plain hints
            // decide.
            if (page->hasHeightForWidth() && width > 0)
                content = std::max(content, page->heightForWidth(width));
        }
        // What lies around the viewport: the frame and any padding the theme gives.
        const int around =
            viewport()->height() > 0 ? height() - viewport()->height() : 2 * frameWidth();
        // An area 110 high with a viewport of 100 has 10 around it, so a page of 300 asks for 310.
        return {QScrollArea::sizeHint().width(), content + around};
    }
};

QWidget* PageIn(QScrollArea* area, QScrollArea** scroll) {
    area->setObjectName("Scroll");
    // The page is resized with the viewport, so its texts can wrap to the width there is, as no
    // horizontal bar is shown.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(area);
    content->setObjectName("Content");
    area->setWidget(content);
    if (scroll) *scroll = area;
    return content;
}

}  // namespace

QWidget* Page(QWidget* parent, QScrollArea** scroll) {
    return PageIn(new QScrollArea(parent), scroll);
}

QWidget* FittingPage(QWidget* parent, QScrollArea** scroll) {
    return PageIn(new FittingScrollArea(parent), scroll);
}

void SetStyleProperty(QWidget* widget, const char* property, const QString& value) {
    // An unchanged value skips the restyling. An unset property reads as an empty string, so
    // giving it an empty value does nothing.
    if (widget->property(property).toString() == value) return;
    widget->setProperty(property, value);
    // A style sheet does not match its property rules again by itself when a property changes;
    // unpolish and polish make it do so.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace kit
