#pragma once

#include "platform/controls.h"
#include "tests/support/journal.h"

// Writes what happens to standard output, one JSON object a line. From any thread.
class Printer : public Witness {
public:
    void OnMachineEvent(const CString& devNo, const MachineEvent& event) override;
    void OnBox(const Box& box) override;
    void Show(const CControl& control);
};
