/*
 * Builds the launch screen and prepares what the rest of the start works with. The constructor
 * lays out the logo, the labels and a hidden button; Awake then looks up the panels on the canvas,
 * loads the save record, passes the dashboard its first-use flag and loads the text table. Panel
 * fetches by name a panel that Awake left empty.
 */
#include "shell/game_start.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/find.h"
#include "engine/first_use.h"
#include "platform/pref_store.h"
#include "shell/config.h"
#include "shell/my_text.h"
#include "shell/panel_geometry.h"
#include "shell/pictures.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

GameStart::GameStart(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("GameStart"));
    // A QWidget subclass needs this attribute to paint a style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    shell::FillParent(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 0, 32, 48);
    column->setSpacing(12);
    // The free height is shared 3 to 4 between this stretch and the one below the slogan, so the
    // logo and its texts sit a little above the middle.
    column->addStretch(3);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Img_Logo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(shell::UiPicture(QStringLiteral("logo"), 128));
    column->addWidget(logo);
    auto* title = new MyText(this, QStringLiteral("Text_Title"), txt::ReefLedger_218);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* tagline = new MyText(this, QStringLiteral("Text_Slogan"), txt::YourReefTanksLogbook_219);
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setWordWrap(true);
    column->addWidget(tagline);
    column->addStretch(4);
    auto* loading = new MyText(this, QStringLiteral("Text_Loading"), txt::CheckingForUpdates_220);
    loading->setAlignment(Qt::AlignCenter);
    column->addWidget(loading);

    // The developer control wipes the whole preference store, so users never see it; it can
    // still be run by name (the driver's `call GameStart btntest_callback`).
    auto* test = new QPushButton(QStringLiteral("test"), this);
    test->setObjectName(QStringLiteral("Btn_test"));
    test->hide();
    connect(test, &QPushButton::clicked, this, &GameStart::btntest_callback);
}

void GameStart::Awake() {
    QWidget* canvas = engine::Find(QStringLiteral("Main Camera/Canvas"));
    if (canvas) {
        // The menu and the dashboard are not shown at launch, so they are not built for the
        // start: they are taken when the version is accepted, or when something else first
        // needs them.
        if (!UI_Menu)
            UI_Menu = qobject_cast<UI_MainMenu*>(
                engine::MadeChild(canvas, QStringLiteral("UI_MainMenu")));
        if (!UI_MainUI)
            UI_MainUI =
                qobject_cast<UI_Base*>(engine::MadeChild(canvas, QStringLiteral("UI_main")));
        if (!MsgUI)
            MsgUI =
                qobject_cast<UI_Message*>(engine::FindChild(canvas, QStringLiteral("UI_Message")));
        // A root set earlier is kept; UpdateAllText walks the label tree from here.
        if (!Config::G().Trans_Root) Config::G().Trans_Root = canvas;
    }

    const bool loaded = Data_Center::Instance().LoadSaveData();
    if (UI_MainUI) {
        // A save record that did not load counts as first use.
        UI_MainUI->setProperty("bShowPrivacty", !loaded);
    } else {
        // The flag is captured by value, because the callback may run after Awake has returned.
        engine::WithChild(canvas, QStringLiteral("UI_main"), [loaded](QWidget* dashboard) {
            dashboard->setProperty("bShowPrivacty", !loaded);
        });
    }
    // Labels shown before this point refresh again on the next frame (MyText::showEvent), when the
    // table has been read.
    Config::G().RegConfig();
}

// Without a canvas the result is null, which a caller's qobject_cast passes on as null.
QWidget* GameStart::Panel(const QString& name) const {
    QWidget* canvas = engine::Find(QStringLiteral("Main Camera/Canvas"));
    return canvas ? engine::FindChild(canvas, name) : nullptr;
}

void GameStart::btntest_callback() {
    platform::Prefs().DeleteAll();
    platform::Prefs().Flush();
}
