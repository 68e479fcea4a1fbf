#pragma once

#include "common/card_record.h"
#include "host/draw/shape.h"

// An entry of a drawing that marks nothing and has no place, but makes the machine do something in its turn.
template <class Derived, CAD_SHAPE_TYPE Kind>
class CActionShape : public CAffineShape {
public:
    int GetShapeKind() const override { return Kind; }
    std::unique_ptr<CBaseShape> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    void GetRectangle(RectF& rect) const override { rect = {}; }
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const override
    {
        return SetOutlineData(data, {});
    }

protected:
    void Transform(const Affine&) override {}
};

struct CCfgAxit {
    enum Unit { UNIT_MM, UNIT_PULSES, UNIT_DEGREES };

    CCfgAxit();  // carried by the module

    int nAxis;
    int nRelative;  // 1: from where the axis is; with any other value, fValue is a position
    float fValue;
    int nUnit;    // an unknown one means degrees
    int bHoming;  // home the axis instead of moving it
};

// The amount of an axis-move object in pulses, whether that is a move or a target.
inline float ObjectPulses(const CCfgAxit& object, const tagAxisRow& axis)
{
    switch (object.nUnit) {
    case CCfgAxit::UNIT_MM: return axis.EAX_PPR * object.fValue / axis.EAX_LPR;
    case CCfgAxit::UNIT_PULSES: return object.fValue;
    default: return axis.EAX_PPR * object.fValue / 360;
    }
}

class CExeAxi : public CActionShape<CExeAxi, SHAPE_AXIS_MOVE> {
public:
    explicit CExeAxi(const CCfgAxit& move = {}) : m_move(move) {}

    CCfgAxit GetCfgAxi() const { return m_move; }

private:
    CCfgAxit m_move;
};

class CDelayedTimer : public CActionShape<CDelayedTimer, SHAPE_DELAY> {
public:
    void SetParam(int milliseconds);  // carried by the module, as the next one
    int GetDelay() const { return m_milliseconds; }

private:
    int m_milliseconds = 0;
};

// Waits for a conveyor to travel. The simulated machine has none, and goes straight on.
class CEncoderDistance : public CActionShape<CEncoderDistance, SHAPE_ENCODER> {
public:
    void SetParam(float distance);
    float GetDistance() const { return m_distance; }

private:
    float m_distance = 0;  // mm
};
