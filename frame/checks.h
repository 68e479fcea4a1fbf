#pragma once

#include "common/card_record.h"
#include "common/mark_records.h"
#include "host/draw/shape.h"

// Checks that stand before a move. Each says what is wrong in a box and returns false. From any thread.

constexpr wchar_t kTip[] = L"Tip", kError[] = L"Error", kWarning[] = L"Warning";  // captions

// Shows the text of that language key; always false, so that a check can end with `return Refuse(...)`.
bool Refuse(const CString& key, const CString& caption = {});
bool RefuseWithText(const CString& text, const CString& caption = {});

// Keeps this thread's refusals back and shows them when it goes, so that no box holds up what follows it.
class HeldRefusals {
public:
    HeldRefusals();
    HeldRefusals(const HeldRefusals&) = delete;
    ~HeldRefusals();

private:
    friend bool RefuseWithText(const CString& text, const CString& caption);

    std::vector<std::pair<CString, CString>> m_boxes;  // text and caption
};

// `nameKey` is the language key of the value's label.
bool RequireFinite(double value, const CString& nameKey);
bool RequirePositive(double value, const CString& nameKey);

enum class AxisUse { Turning, Linear };  // only a linear axis needs its distance a revolution
bool RequireAxis(const tagQrdPar& card, int axis, AxisUse use);
// An axis-move object of a drawing: the host carries it out, so it is held up front to what the module's own
// moves are held to. An absolute target is held to the card's count from home; where the axis stands when the
// object comes, the marker checks. One that names no axis, the marker refuses.
bool RequireAxisObject(const tagQrdPar& card, const CBaseShape& shape);
struct CCfgAxit;
AxisUse AxisUseOf(const CCfgAxit& object);  // a move in millimetres needs the axis's distance a revolution
// An axis whose zero type turns it back has no home switch to search for.
bool RequireHoming(const tagQrdPar& card, int axis);

// The card counts the pulses of one move in 32 bits, signed; a count past that, or one that is no number,
// would send the axis who knows where. Every move of every mode passes RequireCardCount.
constexpr double kMostPulses = 2147483647;
bool IsCardCount(double pulses);
bool RequireCardCount(double pulses);
// Before a run, for the value whose label is `nameKey` and that would make a move of `pulses`.
bool RequireCardCount(double pulses, const CString& nameKey);

// No way that a run takes between shapes, or from the origin to one, is longer than this, along X or Y (mm).
double LongestWayAcross(const Shapes& shapes);

// A direction from the file that its list does not offer would turn the part and mark nothing.
bool RequireDirection(int axisDir);

// A table position against the travel limits; one that is no number fails.
bool RequireWithinTravel(AxisDirection axis, double position, double lowest, double highest);
