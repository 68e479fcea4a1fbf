#pragma once

#include "common/card_record.h"
#include "frame/settings_table.h"
#include "xytable/block/calibration.h"
#include "xytable/block/grid.h"

enum DivisionType { DIV_BY_GRID, DIV_BY_SHAPES };
enum BackWay { BACK_TO_START, BACK_TO_HOME };  // with any other value the table stays where it is

// Lengths in millimetres. Positions are those of the field's centre over the drawing.
struct tagBlockMarkCtlData : tagMarkCtlData {
    int AxisIdX = 0, AxisIdY = 1;  // the card's axis rows
    int BackType = BACK_TO_START;
    int PauseOnBlock = 0;          // nothing reads it
    int CurBlkX = 0, CurBlkY = 0;  // where a pass begins
    RectF ExtentRect;
    int BlkNumX = 1, BlkNumY = 1;
    double BlkSizeX = 50, BlkSizeY = 50;
    int MAINDIR = ALONG_X;
    double STARTX = 0, STARTY = 0;
    double NOWX = 0, NOWY = 0;
    int MarkBlkAlone = 0;
    int m_bMirroMoveX = 0, m_bMirroMoveY = 0;
    int DivType = DIV_BY_SHAPES;
    int EnableBLKPar = 0;
    double BLKGAPX = 0, BLKGAPY = 0;  // how far neighbours overlap
    int DEALGAP = 0;                  // wavy joints
    int CYCLE = 0;                    // a joint has one period more than this
    double GAPWIDTH = 0;              // from crest to trough
    int bSplitSingleGroup = 0;
    tagBlockParam BlkPar;

    bool IsGrid() const { return DivType == DIV_BY_GRID; }
    BlockGrid Grid() const { return {BlkNumX, BlkNumY, MAINDIR != ALONG_X}; }
    BlockPos CurrentBlock() const { return {CurBlkX, CurBlkY}; }
    void SetCurrentBlock(BlockPos block)
    {
        CurBlkX = block.column;
        CurBlkY = block.row;
    }

    int AxisAlong(AxisDirection direction) const { return direction == ALONG_X ? AxisIdX : AxisIdY; }
    // What each step between blocks is lengthened by. A calibration table takes the place of the axis's own.
    double Gap(const tagAxisRow& row) const { return EnableBLKPar ? 0 : row.EAX_GAPCOMPENSATE; }
    double BlockSize(AxisDirection direction) const { return direction == ALONG_X ? BlkSizeX : BlkSizeY; }
    double& Now(AxisDirection direction) { return direction == ALONG_X ? NOWX : NOWY; }
    // The table carries the workpiece, so unless it is mirrored the field travels against it.
    int Sign(AxisDirection direction) const
    {
        return (direction == ALONG_X ? m_bMirroMoveX : m_bMirroMoveY) ? 1 : -1;
    }

    // Each drawing has a start position of its own.
    SettingsTable Keys(const CString& drawing)
    {
        return {
            {L"AxisIdX", AxisIdX, 0},
            {L"AxisIdY", AxisIdY, 1},
            {L"BackType", BackType, BACK_TO_START},
            {L"MAINDIR", MAINDIR, ALONG_X},
            {drawing + L"STARTX", STARTX, 0},
            {drawing + L"STARTY", STARTY, 0},
            {L"NOWX", NOWX, 0},
            {L"NOWY", NOWY, 0},
            {L"MarkBlkAlone", MarkBlkAlone, 0},
            {L"m_bMirroMoveX", m_bMirroMoveX, 0},
            {L"m_bMirroMoveY", m_bMirroMoveY, 0},
            {L"DivType", DivType, DIV_BY_SHAPES},
            {L"EnableBLKPar", EnableBLKPar, 1},
            {L"BLKGAPX", BLKGAPX, 0},
            {L"BLKGAPY", BLKGAPY, 0},
            {L"DEALGAP", DEALGAP, 0},
            {L"CYCLE", CYCLE, 0},
            {L"GAPWIDTH", GAPWIDTH, 0.5f},
            {L"bSplitSingleGroup", bSplitSingleGroup, 0},
        };
    }
};
