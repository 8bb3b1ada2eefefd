#pragma once
// The operations shared by the note lists of equipment items and creatures.
#include <cstdint>
#include <memory>
#include <vector>

#include "records/data_note.h"

using NoteList = std::vector<std::shared_ptr<Data_Note>>;

// Removes the first note whose CreateTime equals nTime; nothing when none does.
void DelNoteByTime(NoteList& notes, std::int64_t nTime);
// Removes the note itself, this very record, whatever other notes share its time; nothing when
// the list does not hold it.
void DelNoteRecord(NoteList& notes, const std::shared_ptr<Data_Note>& note);
// Newest CreateTime first.
void SortNotesNewestFirst(NoteList& notes);
