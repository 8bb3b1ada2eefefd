// The CSV tables of the settings screen: the export writes the five tables into a folder the
// user picks; the import reads a water-test table the user picks, shows its first rows and its
// counts, and adds the tests only when the user goes on. A file with a bad row adds nothing.
#include <QFileDialog>
#include <QHBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/account/csv_files.h"
#include "screens/account/ui_settings.h"
#include "screens/kit/file_dialog.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "store/csv_water_tests.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

// How many rows of a file the question shows.
constexpr std::size_t kPreviewRows = 3;

QString Filled(TextKey key, const QString& first, const QString& second = {}) {
    return Config::G()
        .Localize(key)
        .replace(QStringLiteral("{0}"), first)
        .replace(QStringLiteral("{1}"), second);
}

// A planned test as one line: the tank, the date and the readings it holds.
QString PreviewRow(const csv::PlannedTest& test,
                   const std::vector<std::shared_ptr<Data_Aquarium>>& tanks) {
    QString row = QString::fromStdString(tanks[test.tank]->strName) + QStringLiteral("  ") +
                  kit::Date(test.time);
    const auto& names = csv::WaterTestSlotNames();
    for (std::size_t s = 0; s < test.values.size(); ++s) {
        if (!test.values[s]) continue;
        row += QStringLiteral("  ") + QString::fromLatin1(names[s].data(), names[s].size()) +
               QLatin1Char(' ') + kit::Measured(*test.values[s]);
    }
    return row;
}

// A file dialog of the app's own look, which the user answers or closes; it goes when closed.
QFileDialog* AskForPath(UI_Settings* owner, const char* name, TextKey titleKey,
                        QFileDialog::FileMode mode) {
    QFileDialog* dialog =
        kit::FileDialog(owner, QString::fromLatin1(name), Config::G().Localize(titleKey));
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory) dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

}  // namespace

void UI_Settings::BtnExportCsv_CallBack() {
    QFileDialog* dialog =
        AskForPath(this, "Dialog_CsvFolder", txt::ChooseAFolderFor_1439, QFileDialog::Directory);
    connect(dialog, &QFileDialog::fileSelected, this, &UI_Settings::ExportCsvTo);
    dialog->open();
}

void UI_Settings::BtnImportCsv_CallBack() {
    QFileDialog* dialog =
        AskForPath(this, "Dialog_CsvFile", txt::ChooseAWaterTest_1440, QFileDialog::ExistingFile);
    dialog->setNameFilters({QStringLiteral("CSV (*.csv *.txt)"), QStringLiteral("* (*)")});
    connect(dialog, &QFileDialog::fileSelected, this, &UI_Settings::ImportCsvFrom);
    dialog->open();
}

void UI_Settings::ExportCsvTo(const QString& folder) {
    const QString failure =
        account::WriteCsvTables(folder, Data_Center::Instance().GetSaveData(), TickNow());
    Notice(failure.isEmpty() ? Filled(txt::TheTablesWereWritten_1433, folder)
                             : Filled(txt::TheTablesWereNot_1441, failure));
}

void UI_Settings::ImportCsvFrom(const QString& file) {
    QString reason;
    const auto text = account::ReadUtf8File(file, &reason);
    if (!text) {
        Notice(Filled(txt::NothingWasImported_1437, reason));
        return;
    }
    auto& tanks = Data_Center::Instance().GetAllAquarium();
    auto plan = std::make_shared<csv::WaterTestPlan>(csv::PlanWaterTests(*text, tanks));
    if (!plan->ok()) {
        Notice(Filled(txt::NothingWasImported_1437, QString::fromStdString(plan->error)));
        return;
    }
    const QString added = kit::Whole(static_cast<std::int64_t>(plan->added.size()));
    const QString skipped = kit::Whole(plan->skipped);
    if (plan->added.empty()) {
        Notice(Filled(txt::NothingNewToImport_1438, skipped));
        return;
    }
    QString question = Filled(txt::TestsToAddAnd_1434, added, skipped);
    for (std::size_t i = 0; i < plan->added.size() && i < kPreviewRows; ++i)
        question += QLatin1Char('\n') + PreviewRow(plan->added[i], tanks);
    if (plan->added.size() > kPreviewRows) question += QStringLiteral("\n…");
    question += QLatin1Char('\n') + Config::G().Localize(txt::AddThemToYour_1435);
    // The dialog stands above every panel until it is answered, so the tanks are as planned.
    Confirm(question, [plan, added, skipped] {
        csv::AddPlannedTests(*plan, Data_Center::Instance().GetAllAquarium());
        Data_Center::Instance().SaveToLocal();
        Notice(Filled(txt::ImportedAddedAndSkipped_1436, added, skipped));
    });
}

QWidget* UI_Settings::BuildCsv(QWidget* page) {
    QFrame* card = REEF_NAMED(Obj_Csv, kit::Card(page));
    QVBoxLayout* column = kit::Column(card, kCardPadding, kFieldGap);
    column->addWidget(kit::Caption(card, txt::SpreadsheetCSV_1430, "section"));
    column->addWidget(kit::Caption(card, txt::EveryListAsA_1442, "hint"));
    auto* row = kit::Row(kInlineGap);
    auto* exportCsv =
        REEF_NAMED(Btn_ExportCsv, kit::TextButton(card, txt::ExportCSV_1431, "secondary"));
    auto* importCsv =
        REEF_NAMED(Btn_ImportCsv, kit::TextButton(card, txt::ImportWaterTests_1432, "secondary"));
    REEF_CLICK(exportCsv, BtnExportCsv_CallBack);
    REEF_CLICK(importCsv, BtnImportCsv_CallBack);
    row->addWidget(exportCsv, 1);
    row->addWidget(importCsv, 1);
    column->addLayout(row);
    return card;
}
