#pragma once
// An input whose text the user is likely to replace (a "-" that stands for "not measured", a
// figure kept from the last entry) selects all of it when it takes the focus by a click or by
// Tab, so that typing replaces it instead of adding to it. A click into an input that already
// has the focus, or a drag that selects a part, places the cursor as usual.
#include <QLineEdit>

namespace kit {

// Turns the selecting on or off; an editor turns it on for a text kept from the last entry and
// off while the input holds the record's own text, which the user more likely changes in part.
void SelectAllOnFocus(QLineEdit* input, bool on = true);

}  // namespace kit
