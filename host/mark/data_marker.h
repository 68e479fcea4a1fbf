#pragma once

#include "host/base/para_mgr.h"
#include "host/mark/mark_mgr.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class CProxyMarker;
class Device;
class RunPacer;
struct CCfgAxit;

// One device, as its marker sees it.
class CMarkAdaptor {
public:
    explicit CMarkAdaptor(Device& device) : m_device(device) {}

    const std::vector<tagDocShape>& GetDocs() const;  // of the run under way

    // The dialog polls the state while the marker writes it, so every change goes through here.
    void UpdateState(const std::function<void(tagMarkerState&)>& change);
    tagMarkerState GetState() const;

    // One entry an axis. With `takePulses` the counts start again from 0.
    bool GetAxisStates(const tagQrdPar* card, std::vector<tagAxisState>& states, int takePulses);

    // Where the beam was last parked, in scanner units and in mm from the centre of the field.
    tagPOINTF m_ptStop, m_ptStopMm;

private:
    friend class CBaseMarkMgr;
    friend class CDataMarker;

    bool Start(const std::vector<tagDocShape>& docs, const tagMarkCtlData& control,
               std::unique_ptr<CDataMarker> marker);
    void Run(std::unique_ptr<CDataMarker> marker);
    MARKSTATE RunMarker(CDataMarker& marker);
    void Stop(bool emergency);
    bool IsRunning() const;
    bool GetPublishedState(tagMarkerState& state) const;
    void EndPart(bool counted);

    Device& m_device;
    mutable std::mutex m_mutex;
    std::vector<tagDocShape> m_docs;
    tagMarkerState m_state;
    CDataMarker* m_marker = nullptr;  // owned by the marking thread
    bool m_hasRun = false;
    bool m_running = false;
    bool m_failed = false;
    std::jthread m_thread;
};

// The base of all markers. Its commands reach the card in the order given.
class CDataMarker {
public:
    CDataMarker(CParaMgr* paraMgr, int qrdParIndex, tagMarkCtlData* control);
    virtual ~CDataMarker();

    // The whole run, called once on the marking thread.
    virtual int SendMarkData() = 0;

    // Carried by the module.
    virtual CMarkAdaptor* GetAdaptor();
    virtual void SetStopMark(bool stop);  // polled between steps
    virtual void SetProxyMarker(CProxyMarker* proxy);

    static tagPOINTF GetRectFCenter(const RectF& rect) { return Center(rect); }

protected:
    void SetMarkState(MARKSTATE state);  // once failed, a run stays failed
    void SetDocMarkState(const CString& docId, MARKSTATE state);
    // Hands the document's entry to `use`; false when the run has no such document.
    bool GetDocMarkState(const CString& docId, const std::function<void(tagDocMarkState&)>& use);
    void CountOnce();  // waits for the part's paths; a part of which a stop has cost one is not counted

    // Each does nothing when the card has no port for it.
    void RedLightOrMarkProOutPortState(int on);
    void SetMarkFinishOutPortState();

    void MarkDataOptimize(tagMarkDataPar& data);
    RectF GetShapesRectf(const Shapes& shapes);
    void GetRedPaths(const Shapes& shapes, CBaseShape* shape, std::vector<tagPathData>& paths, bool alone);

    void SendPenPara();
    bool MarkOnePath(const tagPathData& path);
    // With `centerX` or `centerY` the shape is marked with its centre on the field's origin along that axis.
    bool MarkOneShape(const Shapes& shapes, CBaseShape* shape, int centerX, int centerY);
    bool MarkShapeBasicData(CBaseShape* shape, const tagMarkDataPar& data);
    bool MarkBitmapBlkPts(CBaseShape* shape, const Polyline& dots, const std::vector<unsigned char>& types);
    void SetMoDelay(bool on);
    void SetDelayTime(int milliseconds);

    // Where to park the beam after marking `rect`, in scanner units (0 to 65535); false for nowhere.
    bool GetStopPos(const RectF& rect, tagPOINTF& point);
    void GotoSpecifyPoint(float x, float y, float stepTime, bool execute, bool wait);

    // A negative count turns the other way. They return when the move has ended: false when it was refused
    // or stopped.
    bool MoveAxis(int axis, double pulses, int relative, int flag);
    bool MoveAxis(const int axes[2], const double pulses[2], int relative, const int flags[2]);
    bool MoveAxisProcessToZero(int axis, int wait);
    // How much of the last single-axis move was made, with the sign of its count.
    double GetLastMovePulses() const;

    void StartMarkCMD();
    void StopMarkCMD(int wait);
    void ExeDataCmd(bool flush);
    void WaitForFinish();
    void ClearCache();  // drops the red light that is still queued, never a marking path

    CParaMgr* const m_pParaMgr;
    const int m_nQrdParIdx;
    tagMarkCtlData* const m_pCtlData;
    tagQrdPar* const m_pQrdPar;  // the live record
    CString m_strCurDocId;
    std::vector<tagPenPar> m_vecPens;
    tagPenPar* m_pCurPen = nullptr;  // into m_vecPens
    int m_nLastSentPen = -1;         // of MarkOneShape; -1 makes it send the next shape's pen
    std::atomic<bool> m_bStopMark = false;

private:
    friend class CMarkAdaptor;

    void Attach(CMarkAdaptor& adaptor, const tagMarkCtlData& control);
    Device& Card() const { return m_pAdaptor->m_device; }
    void AfterCommand();
    void FailRun();
    void SelectPen(int index);
    bool RunAxisObject(const CCfgAxit& object);
    bool MoveAsTold(const CCfgAxit& object);

    CMarkAdaptor* m_pAdaptor = nullptr;
    CProxyMarker* m_pProxyMarker = nullptr;
    std::unique_ptr<RunPacer> m_pacer;
    bool m_redLight = false;
    bool m_finishSignalled = false;  // the part was whole; a stop after that comes too late to cancel it
    tagPenPar m_sentPen;             // for paths whose pen the table lacks
    double m_lastMovePulses = 0;
};
