/*
 * One pass over the characters, where quoted selects the rules and inWord records that a word has
 * begun, even if it is still empty.
 */
#include "app/script_words.h"

namespace app {

std::optional<QStringList> SplitScriptLine(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == '"') {
                // The word goes on after the closing quote: a"b c"d gives the one word ab cd.
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            // Set before any character arrives, so that "" yields an empty word.
            inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            // A backslash that ends the line has nothing to escape and is kept by the last branch.
            word += line[++i];
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord) words.append(word);
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            // Reached only between words, so a#b stays whole.
            break;  // the rest of the line is a comment
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.append(word);
    return words;
}

}  // namespace app
