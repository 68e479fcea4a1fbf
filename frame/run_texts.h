#pragma once

#include "common/mark_records.h"

CString GetMarkStateText(int state);
CString FormatElapsed(DWORD milliseconds);
