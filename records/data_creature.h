#pragma once
// One animal, coral or plant.
#include <cstdint>
#include <string>

#include "core/tick.h"
#include "records/note_list.h"

class Data_Creature {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // date acquired; a second reading of the clock
    std::int64_t SellTime = 0;
    bool bSell = false;
    int nSellPrice = 0;
    std::int64_t DeadTime = TickNow();  // a third reading
    bool bDead = false;
    std::string strName = "Smart";
    int nType = 0;  // 0 fish, 1 coral, 2 invertebrate, 3 algae, 4 other
    std::string strVariety = "Clownfish";
    std::string strSize = "5cm";
    std::string strAcquired = "Aquarium Shop";
    int nPrice = 60;
    std::string strNote;
    std::string strIcon;  // a picture of "icon/"; empty or unknown shows the type's picture
    NoteList NotesList;

    void DelNote(std::int64_t nTime) { DelNoteByTime(NotesList, nTime); }
    void SortNoteList() { SortNotesNewestFirst(NotesList); }
};
