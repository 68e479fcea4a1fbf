#pragma once

#include "tests/support/drive/printer.h"
#include "tests/support/operator.h"

// Carries out one line of a script. Throws OperatorError when a person could not.
void CarryOut(const CString& line, Operator& person, Printer& printer);
