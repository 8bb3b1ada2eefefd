// The CSV tables of the settings screen: the export writes the five tables into a folder the
// user picks; the import reads a water-test table the user picks, shows its first rows and its
// counts, and adds the tests only when the user goes on. A file with a bad row adds nothing.
#include <QFileDialog>
#include <QHBoxLayout>

#include "engine/bind.h"
#include "records/tick.h"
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

QString Filled(const char* key, const QString& first, const QString& second = {}) {
    return Config::G()
        .Localize(QString::fromLatin1(key))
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
QFileDialog* AskForPath(UI_Settings* owner, const char* name, const char* titleKey,
                        QFileDialog::FileMode mode) {
    QFileDialog* dialog = kit::FileDialog(owner, QString::fromLatin1(name),
                                          Config::G().Localize(QString::fromLatin1(titleKey)));
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory) dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

}  // namespace

void UI_Settings::BtnExportCsv_CallBack() {
    QFileDialog* dialog = AskForPath(this, "Dialog_CsvFolder", "1439", QFileDialog::Directory);
    connect(dialog, &QFileDialog::fileSelected, this, &UI_Settings::ExportCsvTo);
    dialog->open();
}

void UI_Settings::BtnImportCsv_CallBack() {
    QFileDialog* dialog = AskForPath(this, "Dialog_CsvFile", "1440", QFileDialog::ExistingFile);
    dialog->setNameFilters({QStringLiteral("CSV (*.csv *.txt)"), QStringLiteral("* (*)")});
    connect(dialog, &QFileDialog::fileSelected, this, &UI_Settings::ImportCsvFrom);
    dialog->open();
}

void UI_Settings::ExportCsvTo(const QString& folder) {
    const QString failure =
        account::WriteCsvTables(folder, Data_Center::Instance().GetSaveData(), TickNow());
    Notice(failure.isEmpty() ? Filled("1433", folder) : Filled("1441", failure));
}

void UI_Settings::ImportCsvFrom(const QString& file) {
    QString reason;
    const auto text = account::ReadUtf8File(file, &reason);
    if (!text) {
        Notice(Filled("1437", reason));
        return;
    }
    auto& tanks = Data_Center::Instance().GetAllAquarium();
    auto plan = std::make_shared<csv::WaterTestPlan>(csv::PlanWaterTests(*text, tanks));
    if (!plan->ok()) {
        Notice(Filled("1437", QString::fromStdString(plan->error)));
        return;
    }
    const QString added = kit::Whole(static_cast<std::int64_t>(plan->added.size()));
    const QString skipped = kit::Whole(plan->skipped);
    if (plan->added.empty()) {
        Notice(Filled("1438", skipped));
        return;
    }
    QString question = Filled("1434", added, skipped);
    for (std::size_t i = 0; i < plan->added.size() && i < kPreviewRows; ++i)
        question += QLatin1Char('\n') + PreviewRow(plan->added[i], tanks);
    if (plan->added.size() > kPreviewRows) question += QStringLiteral("\n…");
    question += QLatin1Char('\n') + Config::G().Localize(QStringLiteral("1435"));
    // The dialog stands above every panel until it is answered, so the tanks are as planned.
    Confirm(question, [plan, added, skipped] {
        csv::AddPlannedTests(*plan, Data_Center::Instance().GetAllAquarium());
        Data_Center::Instance().SaveToLocal();
        Notice(Filled("1436", added, skipped));
    });
}

QWidget* UI_Settings::BuildCsv(QWidget* page) {
    QFrame* card = REEF_NAMED(Obj_Csv, kit::Card(page));
    QVBoxLayout* column = kit::Column(card, kCardPadding, kFieldGap);
    column->addWidget(kit::Caption(card, "1430", "section"));
    column->addWidget(kit::Caption(card, "1442", "hint"));
    auto* row = kit::Row(kInlineGap);
    auto* exportCsv = REEF_NAMED(Btn_ExportCsv, kit::TextButton(card, "1431", "secondary"));
    auto* importCsv = REEF_NAMED(Btn_ImportCsv, kit::TextButton(card, "1432", "secondary"));
    REEF_CLICK(exportCsv, BtnExportCsv_CallBack);
    REEF_CLICK(importCsv, BtnImportCsv_CallBack);
    row->addWidget(exportCsv, 1);
    row->addWidget(importCsv, 1);
    column->addLayout(row);
    return card;
}
