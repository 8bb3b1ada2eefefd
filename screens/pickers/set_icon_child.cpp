/*
 * Builds one tile, a button holding a picture on one of three backgrounds, and reports a tap
 * through Picked. The name, the picture, DataType and Picked are set from outside; OpenUI has to
 * follow a change of DataType, since that is where the background is switched.
 */
#include "screens/pickers/set_icon_child.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/metrics.h"
#include "screens/kit/picture_tile.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

namespace {

// Index 0 behind equipment pictures, 1 behind fish, 2 behind the other creatures.
constexpr std::array<const char*, 3> kTones = {"equip", "fish", "creature"};

}  // namespace

SetIconChild::SetIconChild(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(strIconName, strIconName);
    REEF_VALUE(DataType, DataType);
    setObjectName(QStringLiteral("SetIconChild"));
    REEF_FIELD(Btn_Sel, kit::LayoutButton(this));
    Btn_Sel->setProperty("role", "picture");
    REEF_CLICK(Btn_Sel, Btn_Sel_CallBack);
    auto tile = kit::PictureTileOf(Btn_Sel, kTones, kTypePictureSide * 4 / 3, kTypePictureSide);
    // The picture covers the button, so it must let taps through to it.
    tile.tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    REEF_ARRAY(Obj_Icon, tile.backgrounds);
    REEF_FIELD(Image_Icon, tile.image);
    QVBoxLayout* inside = kit::Column(Btn_Sel, kTightGap, 0);
    inside->addWidget(tile.tile, 0, Qt::AlignCenter);
    kit::Column(this, 0, 0)->addWidget(Btn_Sel);
    // A line's last pictures keep their places when the tiles after them are hidden.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

void SetIconChild::OpenUI() {
    UI_Base::OpenUI();
    // DataType serves as the index into Obj_Icon, in the order of kTones.
    kit::ShowOnly(Obj_Icon, DataType);
}

void SetIconChild::Btn_Sel_CallBack() {
    // Without a receiver a tap does nothing.
    if (Picked) Picked(strIconName);
}
