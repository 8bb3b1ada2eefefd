/*
 * Covers the screen with a turning sign while the server link is busy. The constructor registers a
 * listener that opens and closes the panel, and the destructor removes it. Each Update() moves the
 * sign on by one count, and painting derives the whole picture from that count.
 */
#include "shell/ui_wait.h"

#include <QPainter>
#include <QVBoxLayout>

#include "net/busy.h"
#include "shell/my_text.h"
#include "shell/panel_geometry.h"

// Twelve spokes around a circle; the bright one moves on one step every few frames.
class BusySign : public QWidget {
public:
    explicit BusySign(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Img_Busy"));
        setFixedSize(56, 56);
    }

    void Step() {
        // Runs from 0 to 59 and wraps, so a full turn takes 60 steps and the bright spoke advances
        // on every fifth.
        step_ = (step_ + 1) % (kSpokes * kFramesPerSpoke);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Puts the origin at the centre, the point about which the spokes are rotated.
        p.translate(width() / 2.0, height() / 2.0);
        const int lead = step_ / kFramesPerSpoke;
        const QColor color = palette().color(QPalette::WindowText);
        for (int i = 0; i < kSpokes; ++i) {
            // How many places spoke i trails the bright one; adding kSpokes keeps the remainder
            // from going negative. With lead 2, spoke 11 gives (2 - 11 + 12) % 12 = 3 and an
            // opacity of 1 - 0.8 * 3 / 12 = 0.8.
            const int behind = (lead - i + kSpokes) % kSpokes;
            QColor c = color;
            c.setAlphaF(1.0 - 0.8 * behind / double(kSpokes));
            p.save();
            p.rotate(i * 360.0 / kSpokes);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // Drawn upright, from 14 to 26 above the centre, and turned into place by the
            // rotation. The reach of 26 stays inside the 28 between the centre and the widget's
            // edge.
            p.drawRoundedRect(QRectF(-2.5, -26, 5, 12), 2.5, 2.5);
            p.restore();
        }
    }

private:
    static constexpr int kSpokes = 12;
    static constexpr int kFramesPerSpoke = 5;
    int step_ = 0;
};

UI_Wait::UI_Wait(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    // The server link says when a transfer is under way; the panel shows meanwhile.
    net::SetBusyListener(this, [this](bool underWay) {
        if (underWay) {
            OpenUI();
        } else {
            CloseUI();
        }
    });
    setAttribute(Qt::WA_StyledBackground);
    shell::FillParent(this);
    auto* column = new QVBoxLayout(this);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("Card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(28, 24, 28, 20);
    inner->setSpacing(14);
    sign_ = new BusySign(card);
    inner->addWidget(sign_, 0, Qt::AlignHCenter);
    auto* caption = new MyText(card, QStringLiteral("Text_Wait"), txt::PleaseWait_217);
    caption->setAlignment(Qt::AlignCenter);
    inner->addWidget(caption);
    column->addStretch(1);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch(1);
    hide();
}

// The listener captures this, so it must not outlive the panel.
UI_Wait::~UI_Wait() { net::ClearBusyListener(this); }

// The message dialog raises itself as well, so among siblings the one opened last lies on top.
void UI_Wait::OpenUI() {
    UI_Base::OpenUI();
    raise();
}

void UI_Wait::Update() { sign_->Step(); }
