#pragma once
// `reefledger remind [--data-dir DIR]`: the items due now, one line each (NAME, TANK and DAYS
// overdue, separated by tabs; most overdue first), and their notices on the desktop. It only
// reads the store, so it can run while the app holds it. Exit 0 also with nothing due.
#include <string>

namespace reminders {

int RemindCommand(int argc, char** argv, const std::string& dataDir);

}  // namespace reminders
