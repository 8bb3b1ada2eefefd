#pragma once
// A piece of equipment or a supply item.
#include <cstdint>
#include <string>

#include "core/tick.h"
#include "records/note_list.h"

class Data_Equipment {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // date acquired; a second reading of the clock
    bool bSell = false;
    std::int64_t SellTime = 0;
    std::string strName = "Vegetarian";
    int nSellPrice = 0;
    int nType = 0;  // index into the equipment type catalog
    std::string strBrand = "OCEAN";
    std::string strSpecifications = "100g";
    std::string strAcquired = "Aquarium Shop";
    int nPrice = 60;
    std::string strNote;
    std::string strIcon;  // a picture of "equip/"; empty or unknown shows the type's picture
    NoteList NotesList;

    void DelNote(std::int64_t nTime) { DelNoteByTime(NotesList, nTime); }
    void SortNote() { SortNotesNewestFirst(NotesList); }
};
