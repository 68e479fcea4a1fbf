/*
 * Keeps a record for each device with documents and exchanges it with the dialog's members. A
 * change of device or document stores the shown values, switches the names, loads the new values
 * and then shows them. This order must hold, because StoreCurrent finds its targets by the names
 * still current. Before a start, the same records supply the cut lines from which the strip widths
 * are made.
 */
#include "rotary/extended/dialog.h"

#include <algorithm>

// A document without stored lines starts from those of the document on which the dialog was opened.
void CDlgRotExtMark::InitRotExtMarkDevInfo()
{
    m_vecDevInfo.clear();
    for (const tagDevDocs& entry : m_vecDevDocsAll) {
        RotExtDevInfo& device = m_vecDevInfo.emplace_back();
        // StoreDevice also writes the current device's number, so the entry's own number has to be
        // set after it. Each device thus begins with the settings just loaded.
        StoreDevice(device);
        device.strDevNo = entry.devNo;
        for (const tagDocShape& doc : entry.docs) {
            const bool stored = HasCutLines(SettingsFile(), doc.docId);
            CutLines lines = m_vecCutLine;
            // The lines of the document on which the dialog was opened are already in
            // m_vecCutLine; reading them again could show the warning twice.
            if (stored && doc.docId != DocId())
                ReadCutLines(doc.docId, lines);
            // The lines go in twice, as the present ones and as the opening ones, so that
            // WriteSection can later tell whether they were changed.
            device.vecDocInfo.push_back({doc.docId, m_bDivMark, lines, lines, stored});
        }
    }
}

void CDlgRotExtMark::ReadCutLines(const CString& docId, CutLines& lines)
{
    // A set that was too large is empty by now; the message tells the operator, and the other set
    // stays usable.
    if (!LoadCutLines(SettingsFile(), docId, lines))
        MessageBoxW(Format(Tr(L"IDS_TOO_MANY_CUT_LINES"), docId), kTip);
}

bool CDlgRotExtMark::UpdateRotExtMarkDevInfo()
{
    if (!UpdateData(true))
        return false;
    // The shown lines must reach the records first, as the widths below are made from the records
    // and not from m_vecCutLine.
    StoreCurrent();
    for (const RotExtDevInfo& device : m_vecDevInfo)
        AddDivisions(device);
    return true;
}

void CDlgRotExtMark::AddDivisions(const RotExtDevInfo& device)
{
    for (const RotExtDocInfo& doc : device.vecDocInfo) {
        // Assigning {} first removes the widths and flags of an earlier start, and creates the
        // entry for a document that had none.
        DocDivInfo& division = m_ctl.mapDivInfo[doc.strDocName] = {};
        division.strDocName = doc.strDocName;
        division.bDivMark = doc.bDivMark != 0;
        GetDivStep(division.vecDivWidth, GetDocByName(doc.strDocName), doc.vecCutLine);
    }
}

void CDlgRotExtMark::GetDivStep(std::vector<float>& widths, const CBaseDoc* doc, const CutLines& lines) const
{
    RectF extent;
    // With SelectMark only the selected shapes are measured, so a line that cuts the whole drawing
    // may lie outside the extent and be dropped.
    if (doc)
        doc->GetShapesExtent(extent, m_run.SelectMark);
    widths = StripWidths(extent, lines, m_ctl.AxisDir);
}

CBaseDoc* CDlgRotExtMark::GetDocByName(const CString& name) const
{
    std::vector<CBaseDoc*> docs;
    m_pMainFrame->GetOpenDocs(docs);
    const auto found = std::ranges::find(docs, name, &CBaseDoc::GetDocId);
    return found == docs.end() ? nullptr : *found;
}

RotExtDevInfo* CDlgRotExtMark::FindDevice(const CString& devNo)
{
    const auto found = std::ranges::find(m_vecDevInfo, devNo, &RotExtDevInfo::strDevNo);
    // The pointer leads into m_vecDevInfo and holds only until that list is rebuilt.
    return found == m_vecDevInfo.end() ? nullptr : &*found;
}

void CDlgRotExtMark::FillDeviceList()
{
    const CComboBox list(*this, kDevice);
    // Lists devices without documents too, so FindDevice can return null for a device chosen here.
    for (const tagDevPar& device : Manager().GetAllDevices(1, 1))
        list.AddString(device.devNo);
    // A device that is not found gives -1, which max turns into the first entry.
    list.SetCurSel(std::max(list.FindStringExact(m_strCurDev), 0));
}

void CDlgRotExtMark::ResetCmbDoc(const CString& devNo)
{
    const CComboBox list(*this, kDocument);
    list.ResetContent();
    if (const RotExtDevInfo* device = FindDevice(devNo))
        for (const RotExtDocInfo& doc : device->vecDocInfo)
            list.AddString(doc.strDocName);
    list.SetCurSel(0);
}

void CDlgRotExtMark::OnCbnSelchangeDevice()
{
    const CString devNo = GetDlgItem(kDevice).GetWindowText();
    // ReDraw takes the document from this list, so the list must already belong to the new device.
    ResetCmbDoc(devNo);
    ReDraw(devNo);
}

// Puts away what the dialog shows, and shows that device with the document chosen in the list. For a device
// without documents the values stay as they are.
void CDlgRotExtMark::ReDraw(CString devNo)
{
    UpdateData(true);
    // Must come before UseDevice: afterwards m_strCurDev names the new device, and the old one's
    // values would be stored in its record.
    StoreCurrent();

    UseDevice(devNo);
    m_strCurDoc = GetDlgItem(kDocument).GetWindowText();
    m_pDoc = GetDocByName(m_strCurDoc);
    m_pView = m_pDoc ? m_pDoc->GetDocView() : nullptr;
    if (const RotExtDevInfo* device = FindDevice(devNo)) {
        LoadDevice(*device);
        const auto doc = std::ranges::find(device->vecDocInfo, m_strCurDoc, &RotExtDocInfo::strDocName);
        if (doc != device->vecDocInfo.end()) {
            // The lines come from the document's entry, not from LoadDevice, which leaves them
            // alone.
            m_bDivMark = doc->bDivMark;
            m_vecCutLine = doc->vecCutLine;
        }
    }
    ShowDevice();
    m_preview.Show(m_pDoc, m_pMainFrame->m_pParaMgr->m_vecPens);
}

void CDlgRotExtMark::ShowDevice()
{
    ShowCount(m_nMarkCount);
    ShowElapsed(m_strMarkTime);
    ShowHomeButton();
    FillPortList();
    UpdateData(false);
    if (IsWatchingInputs() && !m_run.InportMark)
        OnBnClickedChkInputTrigExt();  // this device waits for no input
}

void CDlgRotExtMark::StoreCurrent()
{
    if (RotExtDevInfo* device = FindDevice(m_strCurDev))
        StoreDevice(*device);
    // Cut lines belong to the document, not to the device. If one document is on two devices, both
    // entries get the same lines; otherwise WriteSection could write the older copy over the newer
    // one.
    for (RotExtDevInfo& device : m_vecDevInfo) {
        for (RotExtDocInfo& doc : device.vecDocInfo) {
            if (doc.strDocName == m_strCurDoc) {
                doc.bDivMark = m_bDivMark;
                doc.vecCutLine = m_vecCutLine;
            }
        }
    }
}

void CDlgRotExtMark::StoreDevice(RotExtDevInfo& device) const
{
    // The document entries are left untouched, so a temporary record can be filled here as well.
    device.strDevNo = m_strCurDev;
    device.nMarkCount = m_nMarkCount;
    device.strMarkTime = m_strMarkTime;
    device.run = m_run;
    device.strStepLen = m_strStepLen;
    device.strDivSize = m_strDivSize;
    device.nMoveAngle = m_nMoveAngle;
    device.ctlData = m_ctl;
}

void CDlgRotExtMark::LoadDevice(const RotExtDevInfo& device)
{
    UseDevice(device.strDevNo);
    m_nMarkCount = device.nMarkCount;
    m_strMarkTime = device.strMarkTime;
    m_run = device.run;
    m_strStepLen = device.strStepLen;
    m_strDivSize = device.strDivSize;
    m_nMoveAngle = device.nMoveAngle;
    m_ctl = device.ctlData;
}

// Runs, moves, inputs and the axis parameters all go by the card record that is chosen here.
void CDlgRotExtMark::UseDevice(const CString& devNo)
{
    // The name and the index must change together, or the settings of one device would be used
    // with the card of another.
    m_strCurDev = devNo;
    m_nQrdIdx = Manager().GetQrdParIdxByDev(devNo);
}
