#pragma once

#include "ruler/ruler.h"

// A ruler file holds all of a ruler but its diameter. `file` is in direct mode.

// False, with the old file left whole, when it cannot be written.
[[nodiscard]] bool WriteRuler(CIniFile& file, Ruler ruler);

// False for a file that is missing, unreadable or something else.
bool HoldsRuler(CIniFile& file);
// Ask before reading: the number may be absurd.
int StoredConditionCount(CIniFile& file);
Ruler ReadRuler(CIniFile& file);
