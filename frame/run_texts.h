#pragma once

#include "common/mark_records.h"

// The status line's text for a marker's state code. Only marking and finished have language keys: the other
// states keep their fixed Chinese words in either language, on purpose.
CString GetMarkStateText(int state);

// hh:mm:ss.mmm
CString FormatElapsed(DWORD milliseconds);
