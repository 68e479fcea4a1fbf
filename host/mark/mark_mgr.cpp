/*
 * Ties each document to the device that marks it, and turns requests that name a device into calls
 * on that device or its adaptor. Lookups by number go through GetDeviceByID, whose index serves
 * the devices, the adaptors and the card records alike, so these three must stay in one order.
 * Stops and counts go through AdaptorsOf instead, which lets one call reach several devices. Each
 * method here that touches the document table takes m_mutex for it; no method here changes the
 * lists of devices and adaptors after construction.
 */
#include "host/mark/mark_mgr.h"

#include "host/base/sectioned_file.h"
#include "host/machine/legs.h"
#include "host/mark/data_marker.h"

#include <algorithm>

CBaseMarkMgr::CBaseMarkMgr(CParaMgr& paraMgr, std::vector<std::unique_ptr<Device>> devices)
    : m_paraMgr(paraMgr), m_devices(std::move(devices))
{
    for (const auto& device : m_devices)
        m_adaptors.push_back(std::make_unique<CMarkAdaptor>(*device));
}

// Defaulted here and not in the header, where CMarkAdaptor, Device and CIniFile are only declared
// and unique_ptr could not delete them.
CBaseMarkMgr::~CBaseMarkMgr() = default;

// A simulated device is always connected and enabled.
std::vector<tagDevPar> CBaseMarkMgr::GetAllDevices(int, int) const
{
    std::vector<tagDevPar> devices;
    for (const auto& device : m_devices)
        devices.push_back({device->Number()});
    return devices;
}

int CBaseMarkMgr::GetDeviceByID(const CString& devNo) const
{
    const auto found = std::ranges::find(m_devices, devNo, &Device::Number);
    return found == m_devices.end() ? -1 : static_cast<int>(found - m_devices.begin());
}

CMarkAdaptor* CBaseMarkMgr::GetDevAdaptor(const CString& devNo) const
{
    const int index = GetDeviceByID(devNo);
    return index < 0 ? nullptr : m_adaptors[index].get();
}

tagQrdPar* CBaseMarkMgr::GetQrdParByDev(const CString& devNo) const
{
    return &m_paraMgr.m_vecQrdPar[GetQrdParIdxByDev(devNo)];
}

int CBaseMarkMgr::GetQrdParIdxByDev(const CString& devNo) const
{
    // max turns the -1 of an unknown device into 0, so GetQrdParByDev yields the first card's
    // record and never indexes with a negative number. Code that must refuse an unknown device has
    // to ask FindDevice as well.
    return std::max(GetDeviceByID(devNo), 0);
}

int CBaseMarkMgr::GetQrdParIdxByDocName(const CString& docId) const
{
    return GetQrdParIdxByDev(GetDevNoByDocId(docId));
}

CString CBaseMarkMgr::GetFirstValidDevNoByDocId(const CString& docId) const
{
    return GetDevNoByDocId(docId);
}

CString CBaseMarkMgr::GetDevNoByDocId(const CString& docId) const
{
    // Needs a manager built with at least one device, since front() on an empty list is undefined.
    if (docId.empty())
        return m_devices.front()->Number();
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find(m_associations, docId, &Association::docId);
    return found == m_associations.end() ? CString() : found->devNo;
}

int CBaseMarkMgr::GetDocAssocIndex(const CString& docId) const
{
    return GetDeviceByID(GetDevNoByDocId(docId));
}

void CBaseMarkMgr::AssocDocToDev(const CString& docId, const CString& devNo)
{
    // An unknown device leaves the document with the one it had.
    if (!FindDevice(devNo))
        return;
    const std::lock_guard lock(m_mutex);
    // Dropping the old entry first keeps at most one per document: with A on device 1, giving A to
    // device 2 leaves the single entry A-2. One device may still hold several documents.
    std::erase_if(m_associations, [&](const Association& entry) { return entry.docId == docId; });
    m_associations.push_back({docId, devNo});
}

void CBaseMarkMgr::DeAllDocFromDev(const CString& devNo)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_associations, [&](const Association& entry) { return entry.devNo == devNo; });
}

// A device knows its documents by their ids alone, so the backup holds no shapes.
std::vector<tagDocShape> CBaseMarkMgr::BackupAllDocFromDev(const CString& devNo) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<tagDocShape> docs;
    // A backup has to be taken before DeAllDocFromDev, which erases the entries read here.
    for (const Association& entry : m_associations)
        if (entry.devNo == devNo)
            docs.push_back({entry.docId, {}, {}});
    return docs;
}

void CBaseMarkMgr::RestoreAllDocFromDev(const CString& devNo, const std::vector<tagDocShape>& docs)
{
    // AssocDocToDev takes the lock anew for each document. m_mutex is not recursive, so it must
    // not be held round this loop, and another thread may see the documents partly restored.
    for (const tagDocShape& doc : docs)
        AssocDocToDev(doc.docId, devNo);
}

bool CBaseMarkMgr::DoMark(const std::vector<tagDevDocs>& list, tagMarkCtlData* control,
                          std::unique_ptr<CDataMarker> marker, bool)
{
    CMarkAdaptor* adaptor = list.empty() ? nullptr : GetDevAdaptor(list.front().devNo);
    // The tests run from left to right. An empty list has already given a null adaptor, so front()
    // is not reached for it, and Start is called only with a control record and a marker at hand.
    // Entries after the first are not run.
    return adaptor && control && marker && adaptor->Start(list.front().docs, *control, std::move(marker));
}

bool CBaseMarkMgr::GetMarkState(const CString& devNo, tagMarkerState& state) const
{
    const CMarkAdaptor* adaptor = GetDevAdaptor(devNo);
    return adaptor && adaptor->GetPublishedState(state);
}

bool CBaseMarkMgr::IsMarking(const CString& devNo) const
{
    return std::ranges::any_of(AdaptorsOf(devNo), &CMarkAdaptor::IsRunning);
}

void CBaseMarkMgr::StopMark(const CString& devNo, int)
{
    for (CMarkAdaptor* adaptor : AdaptorsOf(devNo))
        adaptor->Stop(false);
}

void CBaseMarkMgr::EmergenyStop(const CString& devNo)
{
    for (CMarkAdaptor* adaptor : AdaptorsOf(devNo))
        adaptor->Stop(true);
}

int CBaseMarkMgr::GetMarkCount(const CString& devNo) const
{
    int parts = 0;
    for (const CMarkAdaptor* adaptor : AdaptorsOf(devNo))
        parts += adaptor->m_device.GetStatus().parts;
    return parts;
}

void CBaseMarkMgr::ClearMarkCount(const CString& devNo)
{
    for (CMarkAdaptor* adaptor : AdaptorsOf(devNo))
        adaptor->m_device.ClearCount();
}

void CBaseMarkMgr::ResetMarkCount(const CString& devNo)
{
    ClearMarkCount(devNo);
}

bool CBaseMarkMgr::MoveAxis(const CString& devNo, int axis, double pulses, int relative, int flag,
                            std::stop_token stop)
{
    Device* device = FindDevice(devNo);
    // For an unknown device the legs are planned from the first card's record, but the null device
    // then gives false and nothing moves.
    const auto legs = PlanLegs(*GetQrdParByDev(devNo), 1, &axis, &pulses, relative, &flag);
    return device && device->Move(legs, Device::Mover::Operator, stop).complete;
}

bool CBaseMarkMgr::MoveAxis(const CString& devNo, const int axes[2], const double pulses[2], int relative,
                            const int flags[2], std::stop_token stop)
{
    Device* device = FindDevice(devNo);
    const auto legs = PlanLegs(*GetQrdParByDev(devNo), 2, axes, pulses, relative, flags);
    return device && device->Move(legs, Device::Mover::Operator, stop).complete;
}

bool CBaseMarkMgr::GetAxisStates(const CString& devNo, std::vector<tagAxisState>& states, int) const
{
    // Cleared first, so that an unknown device leaves no states from an earlier call.
    states.clear();
    CMarkAdaptor* adaptor = GetDevAdaptor(devNo);
    return adaptor && adaptor->GetAxisStates(GetQrdParByDev(devNo), states, 0);
}

void CBaseMarkMgr::ClearCache(const CString& devNo)
{
    if (Device* device = FindDevice(devNo))
        device->DropRedPaths();
}

int CBaseMarkMgr::GetInPortState(const CString& devNo, bool) const
{
    constexpr int kNoReading = 0xFF;
    Device* device = FindDevice(devNo);
    return device ? device->ReadInputs() : kNoReading;
}

void CBaseMarkMgr::SetStopMarkIoOutput(const CString& devNo)
{
    for (CMarkAdaptor* adaptor : AdaptorsOf(devNo))
        adaptor->m_device.Signal(OutputEvent::Stop);
}

CIniFile* CBaseMarkMgr::InstanceOfIni(const CString& path, int direct, int)
{
    // Converting the path to native form and back lets spellings that convert alike share a key.
    // Any non-zero `direct` counts as true, so 1 and 2 find the same object and 0 another. The
    // first use puts in an empty slot, which is filled below.
    auto& file = m_iniFiles[{FromNativePath(ToNativePath(path)), direct != 0}];
    if (!file)
        file = direct ? std::make_unique<CIniFile>(path, true) : OpenSectionedFile(path);
    return file.get();
}

Device* CBaseMarkMgr::FindDevice(const CString& devNo) const
{
    CMarkAdaptor* adaptor = GetDevAdaptor(devNo);
    return adaptor ? &adaptor->m_device : nullptr;
}

// An unknown number gives an empty list, so the callers' loops do nothing, a count stays 0 and
// IsMarking is false. The pointers are borrowed from m_adaptors.
std::vector<CMarkAdaptor*> CBaseMarkMgr::AdaptorsOf(const CString& devNo) const
{
    std::vector<CMarkAdaptor*> adaptors;
    for (const auto& adaptor : m_adaptors)
        if (devNo.empty() || devNo == adaptor->m_device.Number())
            adaptors.push_back(adaptor.get());
    return adaptors;
}

void CBaseMarkMgr::ForgetDoc(const CString& docId)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_associations, [&](const Association& entry) { return entry.docId == docId; });
}

int CBaseMarkMgr::CountAssociations() const
{
    // With at most one entry per document, this is the number of documents that have a device.
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_associations.size());
}
