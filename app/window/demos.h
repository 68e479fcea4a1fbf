#pragma once

#include "app/modes.h"

// The demo of a mode is the drawing of its name in the home folder.
CString DemoDrawing(const Mode& mode);

// The ruler dialog marks no drawing, so its demo goes on with a ruler file, which is opened as the operator
// would open it. Does nothing for the other modes.
void OpenDemoRuler(CModeDialog& dialog);
