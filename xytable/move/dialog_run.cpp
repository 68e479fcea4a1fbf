#include "platform/files.h"
#include "xytable/move/dialog.h"
#include "xytable/move/marker.h"

#include <set>

std::vector<CBaseDoc*> CDlgMoveMark::OpenDocs() const
{
    std::vector<CBaseDoc*> docs;
    m_pMainFrame->GetOpenDocs(docs);
    return docs;
}

void CDlgMoveMark::CloseDocuments()
{
    if (m_pDocTemplate && !IsRunning())
        m_pDocTemplate->CloseAllDocuments(true);
}

bool CDlgMoveMark::OpenFileMark()
{
    CloseDocuments();
    const tagMovePlan* plan = ChosenPlan();
    if (!plan)
        return false;

    // Each drawing once, however many positions name it: a tray of a hundred is one missing file.
    std::set<CString> tried;
    for (const CBaseDoc* doc : OpenDocs())
        tried.insert(doc->GetDocId().Lowered());
    for (const tagMovePlanItem& item : std::vector(plan->vecItems)) {  // a box lets other handlers run
        if (item.strFile.empty() || !tried.insert(DocIdOf(item.strFile).Lowered()).second)
            continue;
        if (!FileExists(item.strFile))
            MessageBoxW(item.strFile + Tr(L"IDC_NON_EXISTENT"));
        else if (m_pDocTemplate)
            m_pDocTemplate->OpenDocumentFile(item.strFile, true);
    }
    UpdateWatcher();
    return true;
}

void CDlgMoveMark::StartMark()
{
    if (CheckEnableCard() && RequireDeviceReady() && UpdateData(true) && TakeChosenPlan() &&
        CheckCountLimit() && CheckValues() && CheckMoves() && !StartCheckIOThread() && TakeOpenDocs() &&
        RequireDrawings() && RequireAxisObjects())
        StartRun<CMoveMarker>(RecordFor(Activity::Marking, m_ctl));
}

void CDlgMoveMark::StartRedLight()
{
    if (!CheckEnableCard() || !UpdateData(true) || !TakeChosenPlan() || !CheckValues() || !TakeOpenDocs())
        return;
    // With a position of the chosen plan marked in the editor, only its drawing is shown.
    const tagMovePlanItem* item = EditsChosenPlan() ? MarkedItem() : nullptr;
    if (item && !item->strFile.empty()) {
        std::erase_if(m_devDocs.front().docs,
                      [id = DocIdOf(item->strFile)](const tagDocShape& doc) { return doc.docId != id; });
        if (m_devDocs.front().docs.empty()) {
            Refuse(L"IDS_MSG_PLAN_CONTENT_EMPTY");  // a light that showed nothing would run until stopped
            return;
        }
    }
    StartRun<CMoveMarker>(RecordFor(Activity::RedLight, m_ctl));
}

bool CDlgMoveMark::TakeChosenPlan()
{
    const tagMovePlan* plan = ChosenPlan();
    if (!plan)
        return false;
    m_ctl.vecItems = plan->vecItems;
    return !m_ctl.vecItems.empty() || Refuse(L"IDS_MSG_MRAKPARA_EMPTY");
}

bool CDlgMoveMark::CheckValues()
{
    return RequireTableAxes() && RequireFinitePosition(Now(), L"IDC_STATIC_NOW") &&
           RequireFinitePosition(Start(), L"IDC_STATIC_START") &&
           std::ranges::all_of(m_ctl.vecItems, [](const tagMovePlanItem& item) {
               return RequireFinitePosition({item.fX, item.fY}, L"IDC_STATIC_TARGET");
           });
}

// Before a run moves anything: the table stands on its travel, every position of every pass lies on it, and
// every move there and back fits the card's count.
bool CDlgMoveMark::CheckMoves() const
{
    const bool returns = m_ctl.TOZERO == RETURN_TO_START;
    if (!returns && !RequireTableHoming())
        return false;
    if (!RequireStoredPosition(m_ctl.NOWX, m_ctl.NOWY) ||
        (returns && !RequireStoredPosition(m_ctl.STARTX, m_ctl.STARTY)))
        return false;
    const bool passesFollow = m_nRepeat > 1 || m_run.ContinuousMark;
    for (AxisDirection direction : {ALONG_X, ALONG_Y}) {
        const float now = Now(direction), start = direction == ALONG_X ? m_ctl.STARTX : m_ctl.STARTY;
        const std::optional<double> moved = CheckPass(direction, now);
        if (!moved)
            return false;
        // A later pass begins where the one before has left the table: at the start, or home unless it
        // ended where it began.
        const float next = returns ? start : *moved != 0 ? 0 : now;
        if (passesFollow && next != now && !CheckPass(direction, next))
            return false;
    }
    return true;
}

// One pass along one axis that begins with the table at `origin`, leg by leg as the marker makes it. Its
// pulses with their sign, or nothing after a refusal.
std::optional<double> CDlgMoveMark::CheckPass(AxisDirection direction, float origin) const
{
    const tagAxisRow row = Row(direction);
    const Travel travel(row);
    const double perMm = PulsesPerMm(row);
    float planned = m_ctl.ABSPOS ? origin : 0;
    double moved = 0;
    for (const tagMovePlanItem& item : m_ctl.vecItems) {
        const float target = direction == ALONG_X ? item.fX : item.fY;
        const double pulses = (static_cast<double>(target) - planned) * perMm;
        if (!RequireCardCount(static_cast<float>(pulses), L"IDC_STATIC_TARGET") ||
            !RequireOnTable(direction, m_ctl.ABSPOS ? target : origin + target, travel))
            return std::nullopt;
        moved += pulses;
        planned = target;
    }
    const double end = m_ctl.ABSPOS ? planned : origin + planned;
    const double start = direction == ALONG_X ? m_ctl.STARTX : m_ctl.STARTY;
    if (m_ctl.TOZERO == RETURN_TO_START && !RequireCardCount((end - start) * perMm, L"IDC_STATIC_START"))
        return std::nullopt;
    return moved;
}

// Every open document goes to the device, and into the run.
bool CDlgMoveMark::TakeOpenDocs()
{
    const std::vector<CBaseDoc*> docs = OpenDocs();
    if (docs.empty())
        return Refuse(L"IDS_MSG_PLAN_CONTENT_EMPTY");

    Manager().DeAllDocFromDev(m_strCurDev);
    m_devDocs = {{m_strCurDev, {}}};
    for (const CBaseDoc* doc : docs) {
        Manager().AssocDocToDev(doc->GetDocId(), m_strCurDev);
        m_devDocs.front().docs.push_back({doc->GetDocId(), doc->GetShapes(), doc->m_vecPens});
    }
    return true;
}

// A position to be marked without its drawing would be passed over, and the part still count as finished.
bool CDlgMoveMark::RequireDrawings() const
{
    const std::vector<tagDocShape>& docs = m_devDocs.front().docs;
    for (int i = 0; i < std::ssize(m_ctl.vecItems); ++i) {
        const tagMovePlanItem& item = m_ctl.vecItems[i];
        if (item.MarksHere() && !item.strFile.empty() && !DrawingOf(item, docs))
            return RefuseWithText(Format(Tr(L"IDS_PLAN_DRAWING_NOT_OPEN"), i, item.strFile));
    }
    return true;
}

void CDlgMoveMark::OnPoll(const tagMarkerState& state)
{
    const int item = state.nPlanItem, last = static_cast<int>(m_ctl.vecItems.size()) - 1;
    if (CurrentActivity() != Activity::Marking || item < 0 || item > last)
        return;
    if (state.nState == MARK_PREPARING) {
        SetTarget(item);
    } else if (state.nState == MARK_MARKING) {
        m_ctl.NOWX = m_ctl.vecItems[item].fX;
        m_ctl.NOWY = m_ctl.vecItems[item].fY;
        SetTarget(std::min(item + 1, last));
    }
    OnUpdateData();
}

void CDlgMoveMark::SetTarget(int item)
{
    TARGETX = m_ctl.vecItems[item].fX;
    TARGETY = m_ctl.vecItems[item].fY;
}

void CDlgMoveMark::OnRunEnded(const RunEnd& end)
{
    if (end.kind != Activity::Marking)
        return;
    m_ctl.NOWX = (*m_ctl.leftAt)[ALONG_X];
    m_ctl.NOWY = (*m_ctl.leftAt)[ALONG_Y];
    if (end.state.nState == MARK_FINISHED)
        SetTarget(0);
    SendMessageW(WM_UPDATE_DATA);
    if (end.byOperator && !IsClosing())
        MessageBoxW(Tr(L"IDS_TOZERO_NEED"));
}

void CDlgMoveMark::OnBnClickedBtnStop()
{
    RotEmergencyStop();
    if (IsRunning()) {
        StopRun();
    } else if (IsIdle()) {
        ShowRunState(Activity::RedLight, 0);
        ShowRunState(Activity::Marking, 0);
    }
}
