#pragma once
// The detail panel of a creature or an equipment item, over its list: a header with the
// record's name, a summary card (the picture on its tone, and the lines a kind adds), a card of
// captioned values, the sale card of a sold record, and the record's dated notes, newest first,
// with the button that adds one. The whole panel scrolls as one list whose rows are the notes.
//
// UI_Creature_info and UI_Equipment_info derive from it: they add their lines and values,
// fill them from their record and say which note editor the add button opens. One instance of
// each belongs to its list screen, another to the tank screen (bShowInAquarium).
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <string>
#include <vector>

#include "records/note_list.h"
#include "screens/kit/list_area.h"
#include "screens/kit/note_row.h"
#include "screens/kit/row_list.h"
#include "shell/ui_base.h"

namespace kit {

class DetailPanel : public UI_Base {
    Q_OBJECT
public:
    // False: the list screen's instance; true: the tank screen's.
    bool bShowInAquarium = false;
    QLabel* Text_Title = nullptr;
    QLabel* Image_Icon = nullptr;
    QPushButton* AddObj = nullptr;
    QWidget* Obj_Sell = nullptr;
    QLabel* Text_SellPrice = nullptr;
    QLabel* Text_OwnDay = nullptr;

    RowList<NoteRow>& List() { return list_; }

public slots:
    // Hides the panel and hands its note rows back to the pool.
    void CloseUI() override;
    void ClearList();
    virtual void Btn_AddNote_CallBack() = 0;

protected:
    // makeRow makes the note-row template, of the kind's own row class, under its parent;
    // tones are the picture's backgrounds.
    DetailPanel(QWidget* parent, const std::function<NoteRow*(QWidget*)>& makeRow,
                const QStringList& tones);

    // Where a kind adds its parts: beside the picture, and in the card of values.
    QVBoxLayout* Summary() const { return summary_; }
    QWidget* SummaryCard() const { return summaryCard_; }
    QVBoxLayout* Values() const { return values_; }
    QWidget* ValuesCard() const { return valuesCard_; }
    NoteRow* Template() const { return template_; }

    // The title, the picture (the picture rule) on background tone, and the sale card: shown
    // with its price and days kept when sold, hidden with the days emptied when not.
    void ShowRecord(const std::string& name, const char* folder, const std::string& strIcon,
                    const std::string& typePicture, int tone);
    void ShowSale(bool sold, int price, const QString& ownDay);
    // The note rows, newest first as the record keeps them; own gives each row its record.
    void ShowNotes(const NoteList& notes, const std::function<void(NoteRow*)>& own);

private:
    QVBoxLayout* summary_ = nullptr;
    QWidget* summaryCard_ = nullptr;
    QVBoxLayout* values_ = nullptr;
    QWidget* valuesCard_ = nullptr;
    std::vector<QWidget*> tones_;
    NoteRow* template_ = nullptr;
    RowList<NoteRow> list_;
    NoteList notes_;
};

}  // namespace kit
