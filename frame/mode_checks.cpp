/*
 * Settles what a run will work on and refuses it when something stands in the way. CheckEnableCard
 * and TakeActiveDoc set the device and the document that the other checks read through
 * m_strCurDev, DocId and Card. ValidationBeforeMark then takes the controls into m_run, gathers
 * the shapes into m_devDocs and leaves the number of repeats in m_nRepeat.
 */
#include "frame/mode_dialog.h"

#include <algorithm>

bool CModeDialog::CheckEnableCard()
{
    m_strCurDev = Manager().GetFirstValidDevNoByDocId(DocId());
    return !m_strCurDev.empty() || Refuse(L"IDS_NO_AVAILABLE_DEVICE", kTip);
}

bool CModeDialog::TakeActiveDoc()
{
    CBaseDoc* doc = m_pMainFrame->GetActiveDoc();
    if (!doc)
        return Refuse(L"IDC_OPEN_ONE_DOC");
    UseDocument(doc);
    return true;
}

bool CModeDialog::CheckAssociation()
{
    return m_pMainFrame->GetAssocCount() != 0 && Manager().GetDocAssocIndex(DocId()) >= 0;
}

bool CModeDialog::RequireAssociation(const CString& key, const CString& caption)
{
    if (CheckAssociation())
        return true;
    // A run under way keeps its marking state in the main frame; only without one is that state
    // taken back.
    if (!IsRunning())
        m_pMainFrame->SetMarkingUiState(false, m_traits.lockViews);
    return RefuseWithText(Tr(key) + (caption == kWarning ? L"!" : L""), caption);
}

bool CModeDialog::RequireDeviceReady()
{
    const std::vector<DeviceStatusRow> rows = m_pMainFrame->GetDeviceRows();
    const int index = Manager().GetDeviceByID(m_strCurDev);
    // The index comes from the manager and the rows from the main frame, so both ends are checked
    // before it is used.
    if (index < 0 || index >= std::ssize(rows))
        return false;
    if (!rows[index].bConnected)
        return Refuse(L"IDS_ERR_DOOROPEN");
    return rows[index].bReady || RefuseWithText(rows[index].strMessage);
}

bool CModeDialog::ValidationBeforeMark()
{
    if (!UpdateData(true) || m_run.TOTALCOUNT == 0)
        return false;
    if (Card().fly.ENABLEFLYMARK)
        return Refuse(L"IDS_MSG_MRAK_FLY");
    // The order matters: CollectShapes fills the m_devDocs that RequireAxisObjects walks. The
    // first check to fail ends the chain, so the later ones show no box of their own.
    return CheckValues() && CollectShapes(m_traits.splitsGroups) && RequireAxisObjects() && CheckCountLimit();
}

bool CModeDialog::RequireAxisObjects() const
{
    for (const tagDevDocs& device : m_devDocs)
        for (const tagDocShape& doc : device.docs)
            for (const CBaseShape* shape : doc.shapes)
                if (!RequireAxisObject(Card(), *shape))
                    return false;
    return true;
}

bool CModeDialog::CollectShapes(bool split, const CString& caption)
{
    const CBaseDoc* doc = m_pMainFrame->GetActiveDoc();
    if (!doc)
        return false;
    m_devDocs.clear();
    m_pMainFrame->CollectDevDocs(doc->GetDocNo(), m_devDocs, m_run.SelectMark, split);
    return RequireShapes(caption);
}

bool CModeDialog::RequireShapes(const CString& caption)
{
    if (m_devDocs.empty())
        return Refuse(L"IDS_NOENTITY_SELECT", caption);
    if (m_run.ContinuousMark && m_pMainFrame->IsContinuousMarkConflict(m_devDocs))
        return Refuse(L"IDS_CONTINUE_MARK_DEVDOC_ERROR", caption);
    return true;
}

bool CModeDialog::CheckCountLimit(const CString& caption)
{
    // Under the limit each start marks one part, and TOTALCOUNT is the number of parts in all.
    const bool limited = Card().ports.DISMARKWHENREACHTOTALCOUNT;
    // With TOTALCOUNT 5 and the limit on, a start at count 4 passes and marks one part, and a
    // start at count 5 is refused. With the limit off, one start repeats 5 times.
    if (limited && m_nMarkCount >= m_run.TOTALCOUNT)
        return Refuse(L"IDS_RESET_CURRENT_COUNT", caption);
    m_nRepeat = limited ? 1 : m_run.TOTALCOUNT;
    return true;
}

std::vector<tagAxisState> CModeDialog::Switches() const
{
    std::vector<tagAxisState> states;
    Manager().GetAxisStates(m_strCurDev, states, 1);
    // Brings the list to one entry for each axis, however many the card reported, so a caller can
    // index it by axis number.
    states.resize(kAxisCount);
    return states;
}

int CModeDialog::LimitPositionCheck()
{
    if (std::ranges::none_of(Switches(), &tagAxisState::OnLimit))
        return 0;
    m_pMainFrame->SetStopMark(true);
    Manager().StopMark(L"", 1);
    return 1;
}
