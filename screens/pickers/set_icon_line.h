#pragma once
// A line of the icon picker's grid: a few pictures side by side. The picker's list holds lines,
// so that widgets exist only for the lines in view; each line shows the pictures the picker
// gives its tiles and hides the tiles past the last picture.
#include <array>

#include "screens/pickers/set_icon_child.h"
#include "shell/ui_base.h"

class SetIconLine : public UI_Base {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    Q_INVOKABLE explicit SetIconLine(QWidget* parent = nullptr);

    std::array<SetIconChild*, kColumns> Tiles{};

public slots:
    // Shows the line and opens each tile that holds a picture.
    void OpenUI() override;
};
