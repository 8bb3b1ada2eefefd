#pragma once
// The icon picker: every picture of the creature ("icon") or equipment ("equip") folder in a
// grid, in the numeric order of their names; a tap hands the picture's name to the caller
// panel's SetIcon and hides the picker.
#include <QPointer>
#include <string>
#include <vector>

#include "screens/kit/row_list.h"
#include "screens/pickers/set_icon_line.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Set_icon : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Set_icon;
    // DataType: which folder is listed.
    static constexpr int kCreaturePictures = 1;
    static constexpr int kEquipmentPictures = 2;
    Q_INVOKABLE explicit UI_Set_icon(QWidget* parent = nullptr);

    // Opens the picker of the registry for receiver's SetIcon on the pictures of dataType, each
    // on background backgroundType; false when there is no picker.
    static bool Pick(UI_Base* receiver, int dataType, int backgroundType);

    SetIconLine* ChildPre = nullptr;
    QPointer<UI_Base> TopUI;
    int BackGroudType = 0;
    int DataType = kCreaturePictures;

    QString GetIcon() const { return strIcon; }
    kit::RowList<SetIconLine>& List() { return list_; }
    // How many pictures the list holds.
    int Count() const { return static_cast<int>(names_.size()); }

public slots:
    void OpenUI() override;
    void ClearList();
    void RefreshCreature();
    void RefreshEquip();
    void SetImageCallBack(const QString& strIn);

private:
    void Build();
    void Fill(const QString& folder);
    // Picture index's tile, its line scrolled into view; null past the end.
    SetIconChild* Tile(int index);

    kit::RowList<SetIconLine> list_;
    QString folder_;
    std::vector<std::string> names_;
    QString strIcon;
};
