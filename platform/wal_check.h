#pragma once
// A look at a SQLite write-ahead journal before the database is opened. SQLite reads a journal
// up to its first frame that fails the checksum and silently drops the rest; a whole commit
// after such a frame means that changes once made durable were lost to damage (a crash only
// leaves a torn tail, never a commit after it). Plain C++.
#include <string>

namespace platform {

// True when the journal at path holds a damaged frame followed by a commit of the same
// journal generation. False for a missing, empty, whole or merely torn journal.
bool JournalLosesCommits(const std::string& path);

}  // namespace platform
