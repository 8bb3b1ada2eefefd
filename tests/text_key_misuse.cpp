// Compiled by tests/text_keys.cmake, once for each case: a key of the table builds, a key that
// the table lacks and a key written as a plain string do not.
#include "shell/text_keys.h"

void Show(TextKey key);

void Case() {
#if defined(REEF_KEY_IN_TABLE)
    Show(txt::Save_546);
#elif defined(REEF_KEY_NOT_IN_TABLE)
    Show(txt::Save_999);
#elif defined(REEF_KEY_AS_STRING)
    Show("546");
#elif defined(REEF_KEY_MADE_BY_HAND)
    Show(TextKey("546"));
#endif
}
