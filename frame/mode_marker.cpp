#include "frame/mode_marker.h"

#include "common/numbers.h"
#include "frame/text_output_hold.h"
#include "host/base/lang.h"

#include <thread>
#include <utility>

namespace {

constexpr DWORD kPauseSliceMs = 10;

}  // namespace

bool CModeMarker::Fail()
{
    SetMarkState(MARK_FAILED);
    SetStopMark(true);
    return false;
}

bool CModeMarker::HasOutputPort() const
{
    const tagQrdPorts& ports = m_pQrdPar->ports;
    return (IsRedLight() && IsPort(ports.REDLIGHTOUTPORT)) || IsPort(ports.MARKOUTPORT);
}

CModeMarker::OutputGuard CModeMarker::BeginRun()
{
    if (HasOutputPort())
        OutputOn();
    SetMarkState(MARK_MARKING);
    GetAdaptor()->UpdateState([](tagMarkerState& state) { state.dwStartTick = GetTickCount(); });
    return OutputGuard(*this);
}

void CModeMarker::EndRun()
{
    OutputOff();
    SignalFinished();
    GetAdaptor()->UpdateState([](tagMarkerState& state) { state.dwEndTick = GetTickCount(); });
}

void CModeMarker::OutputOn()
{
    RedLightOrMarkProOutPortState(1);
    m_bOutputOn = true;
}

void CModeMarker::OutputOff()
{
    if (std::exchange(m_bOutputOn, false))
        RedLightOrMarkProOutPortState(0);
}

// A PLC takes this output for a good part, so a run that was stopped or has failed never gives it. A stop
// can still come while the card ends the last part, so that is waited for first.
void CModeMarker::SignalFinished()
{
    if (m_pQrdPar->ports.MKENDOUTPORT < 0)
        return;
    WaitForFinish();
    if (!Stopped() && GetAdaptor()->GetState().nState != MARK_FAILED)
        SetMarkFinishOutPortState();
}

void CModeMarker::UseDocument(const tagDocShape& doc)
{
    m_strCurDocId = doc.docId;
    m_vecPens = doc.pens;
    SelectPen(0);
}

void CModeMarker::BeginDocument(const tagDocShape& doc)
{
    UseDocument(doc);
    GetDocMarkState(m_strCurDocId, [](tagDocMarkState& state) {
        state.nState = MARK_MARKING;
        state.dwStartTick = GetTickCount();
    });
}

void CModeMarker::EndDocument()
{
    GetDocMarkState(m_strCurDocId, [](tagDocMarkState& state) { state.dwEndTick = GetTickCount(); });
}

void CModeMarker::CountPart()
{
    CountOnce();
    ExeDataCmd(true);
    WaitForFinish();
}

bool CModeMarker::EndPass(int& passesDone, DWORD pauseMs)
{
    if (Stopped())
        return false;
    if (IsRedLight()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a pass that shows nothing must not spin
        return true;
    }
    CountPart();
    Pause(pauseMs);
    return !Stopped() && (m_pCtlData->bContinuous || ++passesDone < m_pCtlData->nRepeat);
}

bool CModeMarker::MarkEachDocument(const std::function<bool(const Shapes&)>& markPass, DWORD pauseMs)
{
    for (const tagDocShape& doc : Docs()) {
        if (Stopped() || doc.shapes.empty())
            continue;
        BeginDocument(doc);
        int passesDone = 0;
        do {
            if (!markPass(doc.shapes))
                return false;
        } while (EndPass(passesDone, pauseMs));
        EndDocument();
    }
    return true;
}

void CModeMarker::Pause(DWORD milliseconds)
{
    for (DWORD slept = 0; slept < milliseconds && !Stopped(); slept += kPauseSliceMs)
        Sleep(std::min(kPauseSliceMs, milliseconds - slept));
}

bool CModeMarker::PostToDialog(const CString& titleKey, UINT message, double value)
{
    return PostMessageW(FindWindowW(Tr(titleKey)), message, 0, TruncateToInt(value)) || Fail();
}

void CModeMarker::SelectPen(int index)
{
    if (m_vecPens.empty())
        m_vecPens.emplace_back();
    m_pCurPen = &m_vecPens[index >= 0 && index < std::ssize(m_vecPens) ? index : 0];
}

void CModeMarker::SendPenIfChanged(int index)
{
    if (std::exchange(m_nLastPen, index) != index)
        SendPenPara();
}

// Pulse lengths in microseconds. A pen without a frequency has no period to take a share of, and must not
// turn the red light into an endless pulse: it gets the shortest.
void CModeMarker::SetRedLightDutyByShare()
{
    const double share = m_pQrdPar->usRedLightPulse ? 0.15 : 0.85;
    if (HasPulsedRedLight() && m_pCurPen)
        m_pCurPen->fDutyRatio = HasPeriod() ? static_cast<float>(1000 / m_pCurPen->fFrequency * share) : 1;
}

void CModeMarker::SetRedLightDutyToLimit()
{
    if (HasPulsedRedLight() && m_pCurPen)
        m_pCurPen->fDutyRatio =
            m_pQrdPar->usRedLightPulse || !HasPeriod() ? 1 : 1000 / m_pCurPen->fFrequency - 1;
}

bool CModeMarker::HasPeriod() const
{
    return IsPositiveFinite(m_pCurPen->fFrequency);
}

bool CModeMarker::RenewText(CBaseShape& shape)
{
    return shape.GetShapeKind() != SHAPE_TEXT || shape.UpdateToNewShape() ||
           FailAndTell(L"IDS_TEXT_NOT_RENEWED");
}

bool CModeMarker::RenewVariableTexts(const Shapes& shapes)
{
    return std::ranges::all_of(shapes, [this](CBaseShape* shape) {
        const auto* text = dynamic_cast<const CFonts*>(shape);
        return Stopped() || !text || !text->m_bVariable || RenewText(*shape);
    });
}

tagMarkDataPar CModeMarker::GetShapeData(CBaseShape& shape, bool forRedLight)
{
    tagMarkDataPar data;
    data.bRedLight = forRedLight;
    {
        const TextOutputHold hold(shape);
        shape.GetMarkData(data, nullptr);
    }
    MarkDataOptimize(data);
    return data;
}

bool CModeMarker::MarkOneShapeKeepText(const Shapes& shapes, CBaseShape* shape, int centerX, int centerY)
{
    if (!RequireAxisObjectHere(*shape))
        return false;
    const TextOutputHold hold(*shape);
    MarkOneShape(shapes, shape, centerX, centerY);
    return true;
}

void CModeMarker::ParkBeam(const RectF& marked, bool execute)
{
    tagPOINTF point;
    if (!GetStopPos(marked, point) || IsRedLight())
        return;
    const int jumpSpeed =
        m_pCurPen && m_pCurPen->nJumpSpeed != 0 ? m_pCurPen->nJumpSpeed : tagPenPar().nJumpSpeed;
    const auto stepTime = static_cast<std::uint16_t>(kScannerCenter * 1000 / jumpSpeed);
    GotoSpecifyPoint(point.x, point.y, stepTime, execute, false);

    const auto toMm = [this](float units) {
        return static_cast<float>((units - kScannerCenter) * m_pQrdPar->lens.dFieldSize / kScannerSpan);
    };
    GetAdaptor()->m_ptStop = point;
    GetAdaptor()->m_ptStopMm = {toMm(point.x), toMm(point.y)};
}
