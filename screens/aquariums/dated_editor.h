#pragma once
// The frame of a tank's dated editors, a water test's and a maintenance entry's: a sheet with
// its header, the date and time first among the fields (picked with the date picker), and
// under the page Delete (for a stored record, after a question) and Save. The record changes
// only on Save; the editor closes back to its tank's list.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/editor_sheet.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/text_keys.h"
#include "shell/ui_base.h"

class DatedEditor : public UI_Base {
    Q_OBJECT
public:
    std::shared_ptr<Data_Aquarium> ChildData;
    bool bCreateNew = false;
    QWidget* DelObj = nullptr;

    qint64 GetCreateTime() const { return CreateTime; }

public slots:
    void OpenUI() override;
    // Shows the record being edited.
    virtual void RefreshUI() = 0;
    // Stores the record; false keeps the editor open.
    virtual bool BtnSave_CallBack() = 0;
    // Back to the tank's list.
    virtual void BtnClose_CallBack() = 0;
    void BtnDel_CallBack();
    void BtnEditDate_CallBack();
    // Cancelling the delete leaves the editor as it was.
    void BtnCancel_CallBack() override;
    void SetDate(qint64 In) override;

protected:
    DatedEditor(QWidget* parent, TankSheets& sheets);

    // Lays the editor out under title, with the date row first; the editor adds its fields
    // to the sheet, binds the date's text (date) under its name and then calls AddButtons.
    struct Frame {
        aquariums::EditorSheet sheet;
        QLabel* date = nullptr;
    };
    Frame MakeFrame(TextKey title);
    void AddButtons(const aquariums::EditorSheet& sheet);
    // Opens on tank, a new record or a stored one.
    void Open(std::shared_ptr<Data_Aquarium> tank, bool isNew);
    // The record's date, shown.
    void ShowDate(qint64 ticks);

    TankSheets& sheets_;
    qint64 CreateTime = 0;

private:
    QLabel* date_ = nullptr;
};
