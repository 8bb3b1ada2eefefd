#pragma once
// Splits a script line into words as a shell does: blanks separate words, double quotes
// group them ("two words" is one), and a backslash takes the next character as it is
// (\" and \\; inside quotes any other backslash stays).
#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// Nothing when a quote is left open; a line that is blank or a # comment gives no words.
std::optional<QStringList> SplitScriptLine(const QString& line);

}  // namespace app
