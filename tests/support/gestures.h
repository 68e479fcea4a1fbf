#pragma once

#include "platform/window.h"

#include <QEvent>
#include <stdexcept>

class QWidget;

// Something that a person could not do: press a hidden button, open a broken drawing.
struct OperatorError : std::runtime_error {
    using runtime_error::runtime_error;
    explicit OperatorError(const CString& reason);
};

// What a hand does to the topmost dialog, as real key and mouse events. UI thread only. A gesture that
// opens a dialog returns when that has closed; one that a person could not make throws OperatorError.
namespace Gesture {

QWidget& Dialog();
QWidget& Control(int id);  // also a hidden or disabled one

void Click(int id);
void Type(int id, const CString& text);
void Select(int id, int index);
void DoubleClickRow(int id, int row);
void TypeInCell(int id, int row, int column, const CString& text);
void Key(WPARAM key);
void Mouse(int id, QEvent::Type type, Qt::MouseButton button, CPoint at);
void Wheel(int id, CPoint at, int notches, UINT keys);

}  // namespace Gesture
