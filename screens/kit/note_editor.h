#pragma once
// The form that adds, changes or deletes one dated note of a creature or an equipment item, a
// pop-up over the detail panel. The note's time is staged until Save. Adding keeps the text
// the form held before, as a user who adds several notes in a row expects.
//
// The creature and equipment note editors derive from it: they hold the owner record, open
// the date-time picker and say which detail panel to refresh when the form closes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "records/note_list.h"
#include "shell/text_keys.h"
#include "shell/ui_base.h"
#include "store/data_center.h"

namespace kit {

class NoteEditor : public UI_Base {
    Q_OBJECT
public:
    explicit NoteEditor(QWidget* parent, TextKey titleKey);

    // True: adding a note; false: changing NoteData.
    bool bCreateNew = true;
    // Whether the form belongs to the tank screen's detail panel.
    bool bShowInAquarium = false;
    // What the form's detail panel does when the form closes: shows the notes again.
    std::function<void()> DetailChanged;
    QWidget* DelObj = nullptr;
    std::shared_ptr<Data_Note> NoteData;
    QLabel* Input_Date = nullptr;
    QLabel* Text_Name = nullptr;
    QLineEdit* Input_Note = nullptr;

    qint64 GetCreateTime() const { return CreateTime; }

public slots:
    void OpenUI() override;
    void SetDate(qint64 In) override;
    void BtnSave_CallBack();
    void BtnDel_CallBack();
    // The delete question answered: OK deletes, Cancel changes nothing.
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;
    // Opens the date-time picker at the staged time (caller-panel mode).
    virtual void BtnEditDate_CallBack() = 0;
    // Refreshes the notes of the detail panel on the same screen.
    virtual void BtnClose_CallBack() = 0;

protected:
    // The owner's notes and name; null and empty while the form has no owner.
    virtual NoteList* Notes() const = 0;
    virtual QString OwnerName() const = 0;
    // Writes the save record after a change to the owner's notes.
    virtual void SaveOwner() const = 0;

private:
    qint64 CreateTime = 0;
};

// The note editor of one kind of owner (Data_Creature, Data_Equipment): its typed entry
// points and where it finds the owner's notes and name.
template <class Owner>
class NoteEditorOf : public NoteEditor {
public:
    using NoteEditor::NoteEditor;

    // The owner whose notes the form changes.
    std::shared_ptr<Owner> ChildData;

    // Opens the form on a new note of owner, or on one of its notes.
    void CreateNew(std::shared_ptr<Owner> owner, bool inAquarium) {
        ChildData = std::move(owner);
        bCreateNew = true;
        bShowInAquarium = inAquarium;
        OpenUI();
    }
    void Edit(std::shared_ptr<Owner> owner, std::shared_ptr<Data_Note> note, bool inAquarium) {
        ChildData = std::move(owner);
        NoteData = std::move(note);
        bCreateNew = false;
        bShowInAquarium = inAquarium;
        OpenUI();
    }

protected:
    NoteList* Notes() const override { return ChildData ? &ChildData->NotesList : nullptr; }
    QString OwnerName() const override {
        return ChildData ? QString::fromStdString(ChildData->strName) : QString();
    }
    void SaveOwner() const override { Data_Center::Instance().SaveChanged(*ChildData); }
};

}  // namespace kit
