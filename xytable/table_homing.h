#pragma once

#include "common/card_record.h"
#include "frame/direction_flags.h"
#include "frame/homing.h"

// The flag of a homing move of the table: toward the switch that the axis's homing direction names.
inline int TableHomingFlag(AxisDirection direction, const tagAxisRow& row)
{
    return direction == ALONG_X ? row.EAX_BHREVROTATE : static_cast<int>(HomingFlag(row));
}
