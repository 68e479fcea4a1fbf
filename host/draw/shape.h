#pragma once

#include "common/mark_records.h"
#include "host/draw/affine.h"

#include <memory>

enum CAD_SHAPE_TYPE {
    SHAPE_POLYLINE = 1,
    SHAPE_VECTOR = 2,
    SHAPE_FILLED = 3,
    SHAPE_INPUT_PORT = 10,
    SHAPE_TEXT = 13,
    SHAPE_PICTURE = 14,
    SHAPE_DELAY = 17,
    SHAPE_ENCODER = 18,
    SHAPE_OUTPUT_PORT = 19,
    SHAPE_AXIS_MOVE = 20,
};

// A shape of a document: millimetres, Y up. While a marker reads a shape, the UI thread may read it too.
class CBaseShape {
public:
    virtual ~CBaseShape() = default;

    virtual int GetShapeKind() const = 0;
    virtual std::unique_ptr<CBaseShape> Clone() const = 0;
    virtual void GetRectangle(RectF& rect) const = 0;

    virtual void Move(float dx, float dy) = 0;
    virtual void Rotate(double degrees, tagPOINTF center) = 0;  // counter-clockwise
    virtual void Zoom(tagPOINTF center, double scaleX, double scaleY) = 0;

    // Sets the rectangle, the order and both path lists. False when the shape marks nothing.
    virtual bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData* control) const = 0;
    virtual void GetOutLinePath(std::vector<tagPathData>& paths) const;
    virtual void ClearMarkBuff() {}  // drops whatever paths the shape has cached

    // A variable text takes the content for the next part. False when it has run out.
    virtual bool UpdateToNewShape() { return true; }
    virtual void PrepareBeforeMark(tagMarkCtlData /*control*/, int /*countBefore*/) {}
    virtual void CleanupAfterMark(int /*countBefore*/, int /*countAfter*/, tagMarkCtlData /*control*/) {}
    // From the marking thread: the part under way has been counted, or given up.
    virtual void OnPartEnded(bool /*counted*/) {}

    virtual void SetPen(unsigned char pen) { m_pen = pen; }
    unsigned char GetPenIndex() const { return m_pen; }
    bool IsSelected() const { return m_bSelected; }
    bool IsLocked() const { return m_bLocked; }

    void SetCaption(const CString& caption) { m_strCaption = caption; }
    const CString& GetCaption() const { return m_strCaption; }
    void UpdatePropsValue();  // carried by the module

    std::wstring m_wstrCaption;  // the caption as a stored property
    bool m_bSelected = false;
    bool m_bLocked = false;
    float m_fTurnAngle = 0;  // degrees that rotary angle marking turns before this shape

private:
    unsigned char m_pen = 0;
    CString m_strCaption;
};

// A shape to which a move, a turn and a zoom are all the same thing.
class CAffineShape : public CBaseShape {
public:
    void Move(float dx, float dy) final { Transform(Affine::Shift(dx, dy)); }
    void Rotate(double degrees, tagPOINTF center) final { Transform(Affine::Turn(degrees).About(center)); }
    void Zoom(tagPOINTF center, double scaleX, double scaleY) final
    {
        Transform(Affine::Scale(scaleX, scaleY).About(center));
    }

protected:
    virtual void Transform(const Affine& map) = 0;

    // The marking data of a shape that is nothing but these lines in its own pen.
    bool SetOutlineData(tagMarkDataPar& data, PathSet lines) const;
};

using Shapes = std::vector<CBaseShape*>;
using OwnedShapes = std::vector<std::unique_ptr<CBaseShape>>;

// The rectangle round all shapes that mark something; all zero when none does.
RectF ShapesExtent(const Shapes& shapes);
