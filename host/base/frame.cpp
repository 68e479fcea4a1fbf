#include "host/base/frame.h"

#include "host/base/card_file.h"
#include "host/base/lang.h"
#include "host/machine/machine.h"
#include "platform/prompts.h"

#include <algorithm>

CBaseDoc* CBaseFrame::GetActiveDoc() const
{
    return m_activeDoc;
}

CString CBaseFrame::GetActiveDocId() const
{
    return m_activeDoc ? m_activeDoc->GetDocId() : CString();
}

void CBaseFrame::GetOpenDocs(std::vector<CBaseDoc*>& docs) const
{
    docs.clear();
    for (const auto& doc : m_docs)
        docs.push_back(doc.get());
}

// The stand-in has no groups, so there is nothing to split.
void CBaseFrame::CollectDevDocs(int docNo, std::vector<tagDevDocs>& list, bool selectedOnly, bool) const
{
    for (const tagDevPar& device : m_pMarkMgr->GetAllDevices(1, 1)) {
        tagDevDocs entry{device.devNo, {}};
        for (const auto& doc : m_docs) {
            if (docNo != kAllDocuments && docNo != doc->GetDocNo())
                continue;
            if (m_pMarkMgr->GetDevNoByDocId(doc->GetDocId()) != device.devNo)
                continue;
            if (Shapes shapes = selectedOnly ? doc->GetSelShapes() : doc->GetShapes(); !shapes.empty())
                entry.docs.push_back({doc->GetDocId(), std::move(shapes), doc->m_vecPens});
        }
        if (!entry.docs.empty())
            list.push_back(std::move(entry));
    }
}

bool CBaseFrame::IsContinuousMarkConflict(std::vector<tagDevDocs> list) const
{
    return std::ranges::any_of(list, [](const tagDevDocs& device) { return device.docs.size() > 1; });
}

int CBaseFrame::GetQrdParIndexByName(const CString& name) const
{
    const auto& cards = m_pParaMgr->m_vecQrdPar;
    const auto found = std::ranges::find(cards, name, &tagQrdPar::strName);
    return found == cards.end() ? 0 : static_cast<int>(found - cards.begin());
}

tagQrdPar* CBaseFrame::GetQrdParByDocId(const CString& docId) const
{
    return &m_pParaMgr->m_vecQrdPar[m_pMarkMgr->GetQrdParIdxByDocName(docId)];
}

tagQrdPar* CBaseFrame::GetActiveDocQrdPar() const
{
    return GetQrdParByDocId(GetActiveDocId());
}

void CBaseFrame::SaveAxisPar(const tagQrdPar& card)
{
    const int index = GetQrdParIndexByName(card.strName);
    tagQrdPar& live = m_pParaMgr->m_vecQrdPar[index];
    if (&live != &card)
        live.axes = card.axes;
    if (!SaveAxisRows(m_pParaMgr->m_vecQrdPar, index))
        MessageBoxW(Format(Tr(L"IDS_HOST_CANNOT_SAVE"), CardFilePath()), {}, MB_ICONERROR);
}

std::vector<DeviceStatusRow> CBaseFrame::GetDeviceRows() const
{
    std::vector<DeviceStatusRow> rows;
    for (const auto& device : m_pMarkMgr->m_devices) {
        const bool doorOpen = device->GetStatus().doorOpen;
        rows.push_back({true, !doorOpen, doorOpen ? Tr(L"IDS_ERR_DOOROPEN") : CString()});
    }
    return rows;
}

int CBaseFrame::GetAssocCount() const
{
    return m_pMarkMgr->CountAssociations();
}

CString CBaseFrame::GetCurDevNo() const
{
    const CString devNo = m_pMarkMgr->GetDevNoByDocId(GetActiveDocId());
    return devNo.empty() ? m_pMarkMgr->GetDevNoByDocId({}) : devNo;
}

void CBaseFrame::SetStopMark(bool stop)
{
    m_stopNoted = stop;
}

void CBaseFrame::SetMarkingUiState(bool marking, int)
{
    m_marking = marking;
}

void CBaseFrame::RefreshAfterMark(int)
{
    Redraw();
}

void CBaseFrame::OnModeDialogOpen()
{
    m_modeDialogOpen = true;
}

void CBaseFrame::OnModeDialogClose(int refresh)
{
    m_modeDialogOpen = false;
    if (refresh)
        Redraw();
}

CDlgMarkMcd* CBaseFrame::GetMarkDlg()
{
    return &m_markDlg;
}

void CBaseFrame::Activate(CBaseDoc* doc)
{
    m_activeDoc = doc;
    Redraw();
}

void CBaseFrame::Redraw() const
{
    if (m_redraw)
        m_redraw();
}
