// The parameter chart on the real store: where it opens and on which parameter, the tank's own
// band (not the default set's), the ranges and the walk, the words it shows when there is
// nothing to draw, and the picture it saves.
#include "screens/aquariums/ui_aquarium_chart.h"

#include <gtest/gtest.h>

#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "tank_screen_test.h"

namespace {

class ChartTest : public TankScreenTest {
protected:
    // A tank whose own set differs from the default one: NH3 on, NO2 off, KH 7 to 9, NO3
    // without limits; tests 1, 40 and 100 days old, the middle one without KH.
    std::shared_ptr<Data_Aquarium> Reef() {
        DC().SetDefaultList({{true, "NH3", 0.02f, 0},
                             {true, "NO2", 0.02f, 0},
                             {true, "KH", 7.5f, 6.5f},
                             {true, "NO3", 10, 0}});
        auto reef = AddTank("Reef", Now() - 200 * kTicksPerDay);
        reef->SetDataList = {{true, "NH3", 0.05f, 0},
                             {false, "NO2", 0.02f, 0},
                             {true, "KH", 9, 7},
                             {true, "NO3", 0, 0}};
        const float values[][4] = {{0, 0, 9.5f, 5}, {0.1f, 0, -1, 6}, {0, 0, 7, 8}};
        const int ago[] = {1, 40, 100};
        for (int i = 0; i < 3; ++i) {
            auto test = std::make_shared<Data_CustomNode>();
            test->CreateTime = Now() - ago[i] * kTicksPerDay;
            for (int slot = 0; slot < 4; ++slot) {
                test->DataList[slot] = values[i][slot];
                test->VaidList[slot] = values[i][slot] >= 0;
            }
            DC().AddCustomNode(*reef, test);
        }
        return reef;
    }
    UI_Aquarium_Chart* Chart() { return panel_->UI_Chart(); }
    QString Shown(TextKey key) const { return Config::G().Localize(key); }
};

TEST_F(ChartTest, ACellOpensItsParameterAndTheListTheFirstAlwaysOnNinetyDays) {
    const auto reef = Reef();
    panel_->OpenUI();
    Overview()->Open(reef);
    // NO2 is off, so the second cell is KH.
    ASSERT_TRUE(Overview()->ChildList[1]->CallHandler("BtnChart_CallBack"));
    ASSERT_TRUE(Chart()->isVisible());
    EXPECT_EQ(Chart()->Text_Name->text(), "KH");
    EXPECT_EQ(Chart()->Text_Low->text(), "7.00");  // the tank's own limits
    EXPECT_EQ(Chart()->Text_High->text(), "9.00");
    EXPECT_EQ(Chart()->nRange(), 1);
    EXPECT_EQ(Chart()->Points(), 1);  // the 40-day test measured no KH; 100 days is outside
    EXPECT_EQ(Chart()->OutOfBand(), 1);

    // The range stays while the parameter changes; the walk skips NO2 and wraps.
    Chart()->Btn_Range[3]->click();
    EXPECT_EQ(Chart()->Points(), 2);
    Chart()->BtnNext_CallBack();
    EXPECT_EQ(Chart()->Text_Name->text(), "NO3");
    EXPECT_EQ(Chart()->nRange(), 3);
    EXPECT_EQ(Chart()->Points(), 3);
    EXPECT_EQ(Chart()->OutOfBand(), 0);  // no limits, no band
    EXPECT_EQ(Chart()->Text_Low->text(), "");
    EXPECT_TRUE(Chart()->findChild<QWidget*>("Text_NoBand")->isVisible());
    Chart()->BtnNext_CallBack();
    EXPECT_EQ(Chart()->Text_Name->text(), "NH3");
    Chart()->BtnPrev_CallBack();
    EXPECT_EQ(Chart()->Text_Name->text(), "NO3");

    // Closing goes back to the overview; the list opens on the first active parameter.
    ASSERT_TRUE(Chart()->CallHandler("BtnClose_CallBack"));
    EXPECT_FALSE(Chart()->isVisible());
    EXPECT_TRUE(Overview()->isVisible());
    Overview()->BtnResult_CallBack();
    panel_->UI_ResultList()->BtnChart_CallBack();
    EXPECT_EQ(Chart()->Text_Name->text(), "NH3");
    EXPECT_EQ(Chart()->nRange(), 1);
    EXPECT_EQ(Chart()->Points(), 2);
    EXPECT_EQ(Chart()->OutOfBand(), 1);  // 0.1 over 0.05
    Chart()->BtnClose_CallBack();
    EXPECT_TRUE(panel_->UI_ResultList()->isVisible());
}

TEST_F(ChartTest, SaysSoWhenThereIsNothingToDraw) {
    const auto reef = Reef();
    panel_->OpenUI();
    Chart()->Open(reef, 2);
    Chart()->Btn_Range[0]->click();  // 30 days: the 1-day-old test only, with KH
    EXPECT_FALSE(Chart()->Text_Empty->isVisible());
    Chart()->BtnPrev_CallBack();  // NH3 in 30 days: 0 at day 1
    EXPECT_EQ(Chart()->Points(), 1);
    reef->ValueList.front()->VaidList[0] = false;
    DC().MarkChanged(*reef);
    Chart()->RefreshUI();
    EXPECT_EQ(Chart()->Points(), 0);
    EXPECT_TRUE(Chart()->Text_Empty->isVisible());
    EXPECT_EQ(Chart()->Text_Empty->text(), Shown(txt::NoReadingsOfThis_1208));

    for (auto& param : reef->SetDataList) param.bActive = false;
    DC().MarkChanged(*reef);
    Chart()->Open(reef);
    EXPECT_EQ(Chart()->Text_Empty->text(), Shown(txt::NoParameterIsSwitched_1209));
    EXPECT_EQ(Chart()->Text_Name->text(), "");
    Chart()->BtnNext_CallBack();  // nothing to walk
    EXPECT_EQ(Chart()->nSlot(), -1);
    for (const char* control : {"Btn_Prev", "Btn_Next", "Btn_Share"})
        EXPECT_FALSE(Chart()->findChild<QWidget*>(control)->isVisible()) << control;

    // A new tank has no set until its first test.
    const auto bare = AddTank("Bare", Now());
    Chart()->Open(bare);
    EXPECT_EQ(Chart()->Text_Empty->text(), Shown(txt::NoWaterTestYet_917));
}

TEST_F(ChartTest, DatesInTheWindowsLanguageDaysOrMonthsByTheSpan) {
    const auto reef = Reef();
    panel_->OpenUI();
    auto* view = Chart()->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    auto* dates = qobject_cast<QDateTimeAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(dates, nullptr);
    // The labels as the axis writes them, in the chart's locale.
    const auto label = [&] {
        return view->chart()->locale().toString(QDateTime(QDate(2026, 9, 27), QTime(12, 0)),
                                                dates->format());
    };
    // The chart starts in the system's locale: a Chinese system does not change the English
    // window's month names, nor an English one the Chinese window's.
    view->chart()->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    Chart()->Open(reef, 2);
    EXPECT_EQ(dates->format(), "d MMM");
    EXPECT_EQ(label(), "27 Sep");
    Chart()->ShowRange(2);  // a year
    EXPECT_EQ(dates->format(), "MMM yyyy");
    EXPECT_EQ(label(), "Sep 2026");
    DC().ChangeLanuage(enum_Language::CN, false);
    view->chart()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    Chart()->ShowRange(0);
    EXPECT_EQ(dates->format(), QString::fromUtf8("M月d日"));
    EXPECT_EQ(label(), QString::fromUtf8("9月27日"));
    Chart()->ShowRange(2);
    EXPECT_EQ(dates->format(), QString::fromUtf8("yyyy年M月"));
    EXPECT_EQ(label(), QString::fromUtf8("2026年9月"));
    Chart()->ShowRange(3);  // every test: 100 days, named by their days
    EXPECT_EQ(dates->format(), QString::fromUtf8("M月d日"));
}

TEST_F(ChartTest, SavesThePictureAsAPngAndSaysWhereOrWhyNot) {
    const auto reef = Reef();
    panel_->OpenUI();
    Chart()->Open(reef, 2);
    QTemporaryDir dir;
    ASSERT_TRUE(Chart()->SavePicture(dir.filePath("reef kh")));
    const QImage picture(dir.filePath("reef kh.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 100);
    EXPECT_GT(picture.height(), 100);
    // The picture leaves the arrows out; the chart keeps them.
    EXPECT_TRUE(Chart()->findChild<QWidget*>("Btn_Prev")->isVisible());
    EXPECT_TRUE(Chart()->findChild<QWidget*>("Btn_Next")->isVisible());
    EXPECT_TRUE(message_->isVisible());
    EXPECT_TRUE(message_->Text_Info->text().contains(dir.filePath("reef kh.png")));
    message_->BtnOk_CallBack();

    // A folder that does not exist: nothing written, and the user is told.
    const QString nowhere = dir.filePath("gone/chart.png");
    EXPECT_FALSE(Chart()->SavePicture(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(message_->Text_Info->text().startsWith(
        Shown(txt::ThePictureCouldNot_1212)
            .left(Shown(txt::ThePictureCouldNot_1212).indexOf("{0}"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"reef kh.png"});
    message_->BtnOk_CallBack();

    // The share button asks where, offering the tank's and parameter's name, in a dialog no
    // larger than the window; the place picked takes the picture.
    Chart()->BtnShare_CallBack();
    auto* dialog = Chart()->findChild<QFileDialog*>("Dialog_Save");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "Reef-KH.png");
    EXPECT_LE(dialog->width(), Chart()->window()->width());
    EXPECT_LE(dialog->height(), Chart()->window()->height());
    dialog->selectFile(dir.filePath("picked.png"));
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accept"));
    EXPECT_FALSE(QImage(dir.filePath("picked.png")).isNull());
    EXPECT_TRUE(message_->Text_Info->text().contains(dir.filePath("picked.png")));
}

}  // namespace
