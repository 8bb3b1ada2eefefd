/*
 * Builds the two faces of a stocking row once and afterwards switches between them by visibility
 * alone, through the pointers the caller keeps.
 */
#include "screens/aquariums/stock_toggle.h"

#include <QVBoxLayout>

#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace aquariums {

using namespace kit::metrics;

// Neither face is hidden here, so ShowStockState has to follow before the row shows a single
// state.
StockToggle MakeStockToggle(kit::ItemRow* row) {
    // Hidden rather than deleted, so the row's own pointers to these buttons stay valid.
    row->Btn_Edit->hide();
    row->Btn_Info->hide();
    QWidget* parent = row;
    QBoxLayout* column = row->Side();
    StockToggle toggle;
    toggle.shown = new QWidget(parent);
    QVBoxLayout* shown = kit::Column(toggle.shown, 0, kTightGap);
    MyText* mark = kit::Caption(toggle.shown, txt::InThisTank_925, "instock");
    mark->setAlignment(Qt::AlignCenter);
    shown->addWidget(mark);
    toggle.takeOut = kit::TextButton(toggle.shown, txt::TakeOut_926, "secondary");
    shown->addWidget(toggle.takeOut);
    toggle.hidden = new QWidget(parent);
    toggle.putIn = kit::TextButton(toggle.hidden, txt::PutIn_927, "primary", "add");
    kit::Column(toggle.hidden, 0, 0)->addWidget(toggle.putIn);
    column->addWidget(toggle.shown);
    column->addWidget(toggle.hidden);
    return toggle;
}

void ShowStockState(const StockToggle& toggle, bool inTank) {
    toggle.shown->setVisible(inTank);
    toggle.hidden->setVisible(!inTank);
}

}  // namespace aquariums
