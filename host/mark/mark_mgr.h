#pragma once

#include "common/card_record.h"
#include "host/draw/shape.h"

#include <map>
#include <mutex>
#include <stop_token>

class CDataMarker;
class CIniFile;
class CMarkAdaptor;
class CParaMgr;
class Device;

struct tagDocShape {
    CString docId;
    Shapes shapes;  // in marking order
    std::vector<tagPenPar> pens;
};

struct tagDevDocs {
    CString devNo;
    std::vector<tagDocShape> docs;
};

struct tagDevPar {
    CString devNo;
};

struct tagAxisState {
    bool bMoving = false;
    bool bHomed = false;
    bool bLimitNegative = false;
    bool bLimitPositive = false;
    int nPulses = 0;  // travelled since the last reading that took them; a move with flag 0 counts up

    bool OnLimit() const { return bLimitNegative || bLimitPositive; }
};

// The host's marking manager. From any thread. Where a stop or a count is concerned, an empty device number
// means every device; the empty document id finds the first device.
class CBaseMarkMgr {
public:
    // One device for each card record, in their order.
    CBaseMarkMgr(CParaMgr& paraMgr, std::vector<std::unique_ptr<Device>> devices);
    ~CBaseMarkMgr();

    std::vector<tagDevPar> GetAllDevices(int connected, int enabled) const;
    int GetDeviceByID(const CString& devNo) const;  // -1: unknown
    CMarkAdaptor* GetDevAdaptor(const CString& devNo) const;
    tagQrdPar* GetQrdParByDev(const CString& devNo) const;  // the live record
    int GetQrdParIdxByDev(const CString& devNo) const;      // 0 for an unknown device
    int GetQrdParIdxByDocName(const CString& docId) const;  // 0 for a document without a device

    CString GetFirstValidDevNoByDocId(const CString& docId) const;  // empty: none
    CString GetDevNoByDocId(const CString& docId) const;
    int GetDocAssocIndex(const CString& docId) const;  // negative: not associated
    void AssocDocToDev(const CString& docId, const CString& devNo);
    void DeAllDocFromDev(const CString& devNo);
    std::vector<tagDocShape> BackupAllDocFromDev(const CString& devNo) const;
    void RestoreAllDocFromDev(const CString& devNo, const std::vector<tagDocShape>& docs);

    // Runs the marker on the marking thread of the list's first device, and returns at once. The record
    // and the shapes must stay as they are until the run has ended. False while that device is running.
    bool DoMark(const std::vector<tagDevDocs>& list, tagMarkCtlData* control,
                std::unique_ptr<CDataMarker> marker, bool inBackground);
    // False when the device has never run. An end state appears only when the marker is gone.
    bool GetMarkState(const CString& devNo, tagMarkerState& state) const;
    bool IsMarking(const CString& devNo) const;  // from DoMark until the end state appears

    // Sets the marker's stop flag, puts the beam out and cuts the marker's move short. The marker may still
    // turn back afterwards, but it fires no beam.
    void StopMark(const CString& devNo, int flush);
    // Ends every move as well, and lets the run under way move nothing more.
    void EmergenyStop(const CString& devNo);

    int GetMarkCount(const CString& devNo) const;
    void ClearMarkCount(const CString& devNo);
    void ResetMarkCount(const CString& devNo);

    // Moves outside a run. They return when the move has ended: false when it was refused or stopped.
    // A move whose `stop` has been requested does not begin, so a stop cannot slip past one that is about to.
    bool MoveAxis(const CString& devNo, int axis, double pulses, int relative, int flag,
                  std::stop_token stop = {});
    bool MoveAxis(const CString& devNo, const int axes[2], const double pulses[2], int relative,
                  const int flags[2], std::stop_token stop = {});
    // Reads the switches only: the pulse counts stay for CMarkAdaptor::GetAxisStates to take.
    bool GetAxisStates(const CString& devNo, std::vector<tagAxisState>& states, int fresh) const;
    void ClearCache(const CString& devNo);

    int GetInPortState(const CString& devNo, bool cached) const;
    void SetStopMarkIoOutput(const CString& devNo);

    // The same object for the same path, owned by the host. UI thread only.
    CIniFile* InstanceOfIni(const CString& path, int direct, int reserved);

private:
    friend class CBaseFrame;
    friend class CDocTemplate;
    friend class StandInHost;

    struct Association {
        CString docId, devNo;
    };

    Device* FindDevice(const CString& devNo) const;
    std::vector<CMarkAdaptor*> AdaptorsOf(const CString& devNo) const;
    void ForgetDoc(const CString& docId);
    int CountAssociations() const;

    CParaMgr& m_paraMgr;
    std::vector<std::unique_ptr<Device>> m_devices;
    std::vector<std::unique_ptr<CMarkAdaptor>> m_adaptors;
    mutable std::mutex m_mutex;
    std::vector<Association> m_associations;
    std::map<std::pair<CString, bool>, std::unique_ptr<CIniFile>> m_iniFiles;  // by path and directness
};
