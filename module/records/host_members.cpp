// Members of the host's marker, shapes and drawing settings whose bodies the module carries.

#include "host/draw/action_shapes.h"
#include "host/draw/draw_param.h"
#include "host/mark/data_marker.h"

CMarkAdaptor* CDataMarker::GetAdaptor()
{
    return m_pAdaptor;
}

void CDataMarker::SetStopMark(bool stop)
{
    m_bStopMark = stop;
}

void CDataMarker::SetProxyMarker(CProxyMarker* proxy)
{
    m_pProxyMarker = proxy;
}

void CBaseShape::UpdatePropsValue()
{
    m_wstrCaption = GetCaption();
}

void CDelayedTimer::SetParam(int milliseconds)
{
    m_milliseconds = milliseconds;
    SetCaption(Format(L"%d ms", milliseconds));
}

void CEncoderDistance::SetParam(float distance)
{
    m_distance = distance;
    SetCaption(Format(L"%.3fm", distance / 1000));
}

CCfgAxit::CCfgAxit() : nAxis(0), nRelative(1), fValue(5), nUnit(UNIT_MM), bHoming(0) {}

CTarnDrawParam* CTarnDrawParam::Instance()
{
    static CTarnDrawParam settings;
    return &settings;
}
