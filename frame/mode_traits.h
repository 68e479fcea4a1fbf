#pragma once

#include "platform/window.h"

#include <vector>

// Where one mode's dialog differs from the others, as data. A control that it lacks has the number 0.
struct ModeTraits {
    int templateId = 0;
    int modeId = 0;
    const wchar_t* section = L"";  // of config\DlgPar.cfg

    int markButton = 0;
    int redLightButton = 0;
    int stopButton = 0;
    int exitButton = 1076;
    int axisParamButton = 15;
    int resetButton = 1072;
    int homeButton = 0;

    int statusLine = 1126;
    int countField = 1087;
    std::vector<int> elapsedFields = {1186};
    const wchar_t* idleElapsed = L"00:00:00";  // before the first run and after a reset
    int portCheck = 1029;
    int portList = 20025;
    std::vector<int> settingControls = {};  // disabled during a run and during a move

    // Language keys of the status line.
    const wchar_t* markingStatus = L"IDS_MARK";
    const wchar_t* redLightStatus = L"IDS_REDLIGHT";
    const wchar_t* idleStatus = L"IDS_READY";

    UINT pollTimer = 101;
    UINT markPollMs = 50;
    UINT redLightPollMs = 50;
    bool followsStateCode = false;  // the status line names each new state, and a pause ends the polling
    bool namesFailure = true;       // a failed run leaves its state text in the status line

    int inputPeriodMs = 0;  // 0: the card's FILTERTIME
    bool armingLocksRedLight = true;
    bool stopInputsEndRedLight = true;  // as they end every marking run

    bool splitsGroups = true;  // for CBaseFrame::CollectDevDocs
    int lockViews = 1;         // for CBaseFrame::SetMarkingUiState
    int exitResult = IDOK;
};
