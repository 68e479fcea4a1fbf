#pragma once

// The host's own marking pane, as far as the modes must hush it.
class CDlgMarkMcd {
public:
    void EndAutoRedLightThread() { m_bAutoRedLight = false; }
    void EndAutoRedContinueMode() { m_bRedContinueMode = 0; }

    bool m_bAutoRedLight = false;
    int m_bRedContinueMode = 0;
    int m_nInportState = 0;
    bool m_bInportWatch = false;  // the pane itself starts runs from the input port
};
