#include "platform/files.h"
#include "xytable/block/dialog.h"
#include "xytable/block/marker.h"
#include "xytable/block/wave_path.h"

namespace {

constexpr int kRedLightPasses = 99999999;
constexpr float kSizeForBadSetting = 1;       // mm
constexpr double kMostWaveSamples = 200'000;  // on one joint

}  // namespace

BlockGrid CDlgBlockMark::Grid() const
{
    return {m_division.Count(m_ctl.ExtentRect, ALONG_X), m_division.Count(m_ctl.ExtentRect, ALONG_Y),
            m_ctl.MAINDIR != ALONG_X};
}

// Division by shapes goes by the block size, whatever the hidden radios say.
Division CDlgBlockMark::DivisionInUse() const
{
    Division division = m_division;
    if (!m_ctl.IsGrid())
        division.SPLITTYPE = Division::BY_SIZE;
    return division;
}

void CDlgBlockMark::TakeCounts()
{
    const Division division = DivisionInUse();
    m_division.CUTX = division.Count(m_ctl.ExtentRect, ALONG_X);
    m_division.CUTY = division.Count(m_ctl.ExtentRect, ALONG_Y);
}

// False when a size or a count was no use, and has been replaced after a message.
bool CDlgBlockMark::CorrectDivision(bool bySize, bool byShapes, float fallbackSize)
{
    const auto check = [this](auto& value, auto fallback, const wchar_t* key) {
        if (value > 0)
            return true;
        value = fallback;
        UpdateData(false);
        return Refuse(key);
    };
    if (!bySize)
        return check(m_division.CUTX, 1, L"IDS_X_EQUAL_FRACTION_PARAM_OVERFLOW") &&
               check(m_division.CUTY, 1, L"IDS_Y_EQUAL_FRACTION_PARAM_OVERFLOW");
    if (byShapes)
        return check(m_division.FixedX, fallbackSize, L"IDS_X_COMPLETE_SEGMENT_PARAM_OVERFLOW") &&
               check(m_division.FixedY, fallbackSize, L"IDS_Y_COMPLETE_SEGMENT_PARAM_OVERFLOW");
    return check(m_division.FixedX, fallbackSize, L"IDS_X_FIXED_SEGMENT_PARAM_OVERFLOW") &&
           check(m_division.FixedY, fallbackSize, L"IDS_Y_FIXED_SEGMENT_PARAM_OVERFLOW");
}

bool CDlgBlockMark::CheckRange() const
{
    const double limit = UsableField(Card().lens.dFieldSize);
    const Division division = DivisionInUse();
    const bool fits = division.Pitch(m_ctl.ExtentRect, ALONG_X) <= limit &&
                      division.Pitch(m_ctl.ExtentRect, ALONG_Y) <= limit;
    if (!fits)
        MessageBoxW(Format(Tr(L"IDC_STATIC_SPLSIZE_TOO_LARGE"), limit), kTip);
    return fits;
}

bool CDlgBlockMark::RequireWorkable(const Division& division) const
{
    const RectF& extent = m_ctl.ExtentRect;
    const bool workable =
        division.Pitch(extent, ALONG_X) > 0 && division.Pitch(extent, ALONG_Y) > 0 &&
        BlockGrid{division.Count(extent, ALONG_X), division.Count(extent, ALONG_Y)}.IsWorkable();
    if (!workable)
        MessageBoxW(Format(Tr(L"IDS_BLOCK_COUNT_RANGE"), kMostBlocks), kTip);
    return workable;
}

bool CDlgBlockMark::CheckValues()
{
    const bool backToStart = m_ctl.BackType == BACK_TO_START;
    // Both are the field's over the drawing; the travel is the table's.
    const auto onTable = [this](double x, double y) {
        return RequireStoredPosition(m_ctl.Sign(ALONG_X) * x, m_ctl.Sign(ALONG_Y) * y);
    };
    return RequireWorkable(DivisionInUse()) && RequireTableAxes() && onTable(m_ctl.NOWX, m_ctl.NOWY) &&
           RequireFinite(m_ctl.STARTX, L"IDC_STATIC_START") &&
           RequireFinite(m_ctl.STARTY, L"IDC_STATIC_START") &&
           (!backToStart || onTable(m_ctl.STARTX, m_ctl.STARTY)) &&
           (m_ctl.BackType != BACK_TO_HOME || RequireTableHoming());
}

// A block's window grows at each joint by half the overlap and half the wave depth, and the field has to
// hold it as it holds the block. An overlap below 0 leaves a hair of a gap at the joints, which an operator
// may want, but not one that leaves a block nothing to mark.
bool CDlgBlockMark::CheckWindows() const
{
    if (!m_ctl.IsGrid())
        return true;
    const BlockGrid grid = m_ctl.Grid();
    const BlockSpans x = SpansOf(m_ctl, m_ctl.ExtentRect, grid, ALONG_X);
    const BlockSpans y = SpansOf(m_ctl, m_ctl.ExtentRect, grid, ALONG_Y);
    if (x.hasJoints && !(x.narrowestCut > 0))
        return RefuseWithText(Format(Tr(L"IDS_BLOCK_OVERLAP_SWALLOWS"), m_ctl.BLKGAPX), kTip);
    if (y.hasJoints && !(y.narrowestCut > 0))
        return RefuseWithText(Format(Tr(L"IDS_BLOCK_OVERLAP_SWALLOWS"), m_ctl.BLKGAPY), kTip);

    const double limit = UsableField(Card().lens.dFieldSize);
    const double widest = 2 * std::max(x.widestReach, y.widestReach);
    return widest <= limit || RefuseWithText(Format(Tr(L"IDS_BLOCK_WINDOW_TOO_LARGE"), widest, limit), kTip);
}

// What stands before Mark and the red light alike.
bool CDlgBlockMark::CheckRun(bool splitGroups)
{
    if (!UpdateData(true) || !CorrectDivision(m_division.IsBySize(), false, kSizeForBadSetting) ||
        !UpdateData(false) || !CheckRange() || !CollectShapes(splitGroups, kTip) || !CheckValues())
        return false;

    const Division division = DivisionInUse();
    const RectF& extent = m_ctl.ExtentRect;
    m_ctl.BlkSizeX = division.Pitch(extent, ALONG_X);
    m_ctl.BlkSizeY = division.Pitch(extent, ALONG_Y);
    if (!m_ctl.IsGrid())
        return true;

    m_ctl.BlkSizeX = std::min<double>(m_ctl.BlkSizeX, extent.Width);
    m_ctl.BlkSizeY = std::min<double>(m_ctl.BlkSizeY, extent.Height);
    m_ctl.BlkNumX = Grid().columns;
    m_ctl.BlkNumY = Grid().rows;
    const bool tableFits = m_ctl.BlkPar.BlkCountX == m_ctl.BlkNumX && m_ctl.BlkPar.BlkCountY == m_ctl.BlkNumY;
    return CheckWindows() && (!m_ctl.EnableBLKPar || tableFits || RefuseCalibration());
}

// A table that does not fit is most often one that was never read, on an installation that has calibration
// on from the start.
bool CDlgBlockMark::RefuseCalibration() const
{
    if (STRNAME.empty())
        return Refuse(L"IDS_BLK_PARAM_NO_FILE", kTip);
    if (!FileExists(STRNAME))
        return RefuseWithText(Format(Tr(L"IDS_BLK_PARAM_FILE_MISSING"), STRNAME), kTip);
    return Refuse(L"IDC_BLK_PARAM_ERRO", kTip);
}

bool CDlgBlockMark::CheckJoints() const
{
    if (!m_ctl.DEALGAP)
        return true;
    if (m_ctl.GAPWIDTH <= 0)
        return Refuse(L"IDC_BLK_PARAM_ERRO", kTip);
    if (!m_ctl.IsGrid())
        return true;
    const double longestJoint = std::max(m_ctl.BlkSizeX + m_ctl.BLKGAPX, m_ctl.BlkSizeY + m_ctl.BLKGAPY);
    const double samples = longestJoint / (m_ctl.GAPWIDTH / 2) * CWavePath::kSamplesPerAmplitude;
    if (!(samples <= kMostWaveSamples))
        return Refuse(L"IDS_BLOCK_WAVE_TOO_FINE", kTip);

    // The waves of a block's outline must not cross each other or its straight edges: half the depth has to
    // stay inside the narrowest block, and where joints meet at a corner, a wave may be at most one of its
    // periods deep on the shortest joint, or it reaches over its neighbour at the corner.
    const BlockGrid grid = m_ctl.Grid();
    const BlockSpans x = SpansOf(m_ctl, m_ctl.ExtentRect, grid, ALONG_X);
    const BlockSpans y = SpansOf(m_ctl, m_ctl.ExtentRect, grid, ALONG_Y);
    double deepest = INFINITY;
    for (const BlockSpans& spans : {x, y})
        if (spans.hasJoints)
            deepest = std::min(deepest, 2 * spans.narrowestCut);
    if (const int periods = m_ctl.CYCLE + 1; x.hasJoints && y.hasJoints && periods > 0)
        deepest = std::min(deepest, std::min(x.narrowestCut, y.narrowestCut) / periods);
    return m_ctl.GAPWIDTH <= deepest || RefuseWithText(Format(Tr(L"IDS_BLOCK_WAVE_TOO_DEEP"), deepest), kTip);
}

void CDlgBlockMark::StartMark()
{
    if (CheckEnableCard() && RequireAssociation(L"IDC_DOC_ASSOCIATE_DEVICE", kTip) && RequireDeviceReady() &&
        UpdateData(true) && CheckRun(m_ctl.IsGrid() || !bSplitGroup) && CheckCountLimit(kTip) &&
        !StartCheckIOThread() && CheckJoints())
        Start(Activity::Marking);
}

void CDlgBlockMark::StartRedLight()
{
    if (!CheckEnableCard() || !RequireAssociation(L"IDC_DOC_ASSOCIATE_DEVICE", kTip) || !CheckRun(true) ||
        !CheckJoints())
        return;
    if (m_ctl.IsGrid())
        TakeCounts();
    m_nRepeat = kRedLightPasses;
    Start(Activity::RedLight);
}

void CDlgBlockMark::Start(Activity kind)
{
    if (m_ctl.IsGrid() && !Grid().Holds(m_ctl.CurrentBlock()))
        m_ctl.SetCurrentBlock({});  // the grid has shrunk since that block was chosen
    ClearShapeBeforeWorking();
    StartRun<CBlockMarker>(RecordFor(kind, m_ctl));
    if (!IsRunning())
        ResetBtnShowShape();  // a held stop input has refused it
}

void CDlgBlockMark::OnPoll(const tagMarkerState& state)
{
    UpdateCurPos();
    if (!state.strStatus.empty())
        GetDlgItem(kStatus).SetWindowText(state.strStatus);
    const BlockPos block{state.nBlockColumn, state.nBlockRow};
    if (block.column >= 0 && block.row >= 0 && block != m_ctl.CurrentBlock()) {
        m_ctl.SetCurrentBlock(block);
        InitPaint();
    }
}

void CDlgBlockMark::OnRunEnded(const RunEnd& end)
{
    ResetBtnShowShape();
    if (end.state.nState != MARK_FAILED && !end.byOperator && !end.state.strStatus.empty())
        GetDlgItem(kStatus).SetWindowText(end.state.strStatus);
}

void CDlgBlockMark::OnBnClickedBtnStop()
{
    RotEmergencyStop();  // before anything that could show a box
    if (IsRunning())
        StopRun();
    else if (CheckEnableCard())
        SendMessageW(WM_CUSTOM_UPDATE_UI);
}
