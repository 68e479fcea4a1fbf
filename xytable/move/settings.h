#pragma once

#include "common/mark_records.h"
#include "frame/settings_table.h"
#include "xytable/move/plan.h"

#include <memory>

enum AfterPass { RETURN_TO_START, HOME_THE_TABLE };

struct tagMoveMarkCtlData : tagMarkCtlData {
    int NANXISIDX = 0, NANXISIDY = 1;  // the card's axis rows
    int ABSPOS = 1;                    // 0: the plan counts from wherever a pass begins
    int TOZERO = HOME_THE_TABLE;
    std::vector<tagMovePlanItem> vecItems;
    float NOWX = 0, NOWY = 0;  // mm
    float STARTX = 0, STARTY = 0;

    // Where the marker has left the table, by AxisDirection. Copies share it; read it after the run.
    std::shared_ptr<std::array<float, 2>> leftAt = std::make_shared<std::array<float, 2>>();

    int AxisAlong(AxisDirection direction) const { return direction == ALONG_X ? NANXISIDX : NANXISIDY; }

    SettingsTable Keys()
    {
        return {
            {L"NANXISIDX", NANXISIDX, 0}, {L"NANXISIDY", NANXISIDY, 1},
            {L"ABSPOS", ABSPOS, 1},       {L"TOZERO", TOZERO, RETURN_TO_START},
            {L"NOWX", NOWX, 0},           {L"NOWY", NOWY, 0},
            {L"STARTX", STARTX, 0},       {L"STARTY", STARTY, 0},
        };
    }
};
