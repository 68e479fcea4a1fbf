#pragma once

#include "host/machine/machine.h"

#include <unordered_set>

// Keeps a run that repeats until it is stopped down to some tens of passes a second. A marker does not say
// where a pass ends, so that is inferred: from a count, from a red path that has been shown before, or,
// failing both, from the sheer number of commands.
class RunPacer {
public:
    RunPacer(Device& device, bool endless) : m_device(device), m_endless(endless) {}

    void BeforeRedPath(const tagPathData& path);
    void AfterCommand();
    void EndPass();

private:
    Device& m_device;
    const bool m_endless;
    int m_commands = 0;
    std::unordered_set<size_t> m_shown;  // hashes
};
