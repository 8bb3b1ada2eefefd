/*
 * Removes a note by time or by identity and sorts notes; each removal takes out at most one.
 */
#include "records/note_list.h"

#include <algorithm>

#include "records/list_ops.h"

void DelNoteByTime(NoteList& notes, std::int64_t nTime) {
    auto it = std::find_if(notes.begin(), notes.end(),
                           [nTime](const auto& note) { return note->CreateTime == nTime; });
    if (it != notes.end()) notes.erase(it);
}

void DelNoteRecord(NoteList& notes, const std::shared_ptr<Data_Note>& note) {
    // Compares pointers, not contents, so an equal copy stays.
    auto it = std::find(notes.begin(), notes.end(), note);
    if (it != notes.end()) notes.erase(it);
}

void SortNotesNewestFirst(NoteList& notes) { list_ops::SortNewestFirst(notes); }
