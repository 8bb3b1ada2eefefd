#pragma once
// Tick stamps live in core/; the screens reach them through the records' folder as well.
#include "core/tick.h"
