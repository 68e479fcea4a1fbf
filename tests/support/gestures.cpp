#include "tests/support/gestures.h"

#include "platform/code_page.h"
#include "platform/dialog.h"
#include "platform/qt/application.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int kWheelNotch = 120;

[[noreturn]] void Refuse(int id, const CString& why)
{
    throw OperatorError(Format(L"control %d %s", id, why));
}

template <class Widget = QWidget>
Widget& Usable(int id, const wchar_t* otherwise = L"")
{
    QWidget& control = Gesture::Control(id);
    if (!control.isVisible())
        Refuse(id, L"is hidden");
    if (!control.isEnabled())
        Refuse(id, L"is disabled");
    auto* widget = qobject_cast<Widget*>(&control);
    if (!widget)
        Refuse(id, otherwise);
    return *widget;
}

// A check box or a radio is often wider than the part of it that takes a click.
QPoint HotSpot(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const auto centerOf = [&](QStyle::SubElement part) {
        return button.style()->subElementRect(part, &option, &button).center();
    };
    return qobject_cast<const QCheckBox*>(&button)      ? centerOf(QStyle::SE_CheckBoxIndicator)
           : qobject_cast<const QRadioButton*>(&button) ? centerOf(QStyle::SE_RadioButtonIndicator)
                                                        : button.rect().center();
}

void TypeOver(QWidget& field, const CString& text)
{
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    if (text.empty())
        QTest::keyClick(&field, Qt::Key_Delete);
    for (wchar_t c : text)
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, ToQString({c}), Qt::NoModifier);
}

QModelIndex Cell(int id, const QAbstractItemModel& model, int row, int column = 0)
{
    if (!model.hasIndex(row, column))
        Refuse(id, L"has no such entry");
    return model.index(row, column);
}

QPoint ClickCell(QAbstractItemView& view, const QModelIndex& cell)
{
    view.scrollTo(cell);
    const QPoint at = view.visualRect(cell).intersected(view.viewport()->rect()).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    return at;
}

Qt::Key QtKey(WPARAM key)
{
    if (key >= VK_F1 && key <= VK_F5)
        return static_cast<Qt::Key>(Qt::Key_F1 + (key - VK_F1));
    if (key != VK_RETURN && key != VK_ESCAPE)
        throw OperatorError("no such key");
    return key == VK_RETURN ? Qt::Key_Return : Qt::Key_Escape;
}

QPointF OnCanvas(const QWidget& canvas, CPoint at)
{
    return canvas.contentsRect().topLeft() + QPoint(at.x, at.y);
}

}  // namespace

OperatorError::OperatorError(const CString& reason) : runtime_error(WideCharToMultiByte(CP_UTF8, reason)) {}

QWidget& Gesture::Dialog()
{
    QWidget* dialog = TopDialogWidget();
    if (!dialog)
        throw OperatorError("no dialog is open");
    return *dialog;
}

QWidget& Gesture::Control(int id)
{
    QWidget* control = FindControl(&Dialog(), id);
    if (!control)
        Refuse(id, L"is not in this dialog");
    return *control;
}

void Gesture::Click(int id)
{
    auto& button = Usable<QAbstractButton>(id, L"is not a button");
    QTest::mouseClick(&button, Qt::LeftButton, {}, HotSpot(button));
}

void Gesture::Type(int id, const CString& text)
{
    QWidget& field = Usable(id);
    const auto* combo = qobject_cast<QComboBox*>(&field);
    const QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&field);
    if (!edit || edit->isReadOnly())
        Refuse(id, L"takes no text");

    field.setFocus(Qt::MouseFocusReason);
    TypeOver(field, text);
    field.clearFocus();
}

void Gesture::Select(int id, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(&Usable(id))) {
        const QModelIndex entry = Cell(id, *combo->model(), index);
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        ClickCell(*combo->view(), entry);
    } else {
        auto& list = Usable<QAbstractItemView>(id, L"is not a list");
        ClickCell(list, Cell(id, *list.model(), index));
    }
}

void Gesture::DoubleClickRow(int id, int row)
{
    auto& list = Usable<QAbstractItemView>(id, L"is not a list");
    const QPoint at = ClickCell(list, Cell(id, *list.model(), row));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

void Gesture::TypeInCell(int id, int row, int column, const CString& text)
{
    auto& grid = Usable<QTableWidget>(id, L"is not a grid");
    const QModelIndex cell = Cell(id, *grid.model(), row - 1, column);
    ClickCell(grid, cell);
    if (!grid.indexWidget(cell))  // a click on the current cell opens its editor only after a while
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    QWidget* editor = grid.indexWidget(cell);
    if (!editor)
        Refuse(id, L"takes no text in that cell");
    TypeOver(*editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

void Gesture::Key(WPARAM key)
{
    QWidget& dialog = Dialog();
    QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, QtKey(key));
}

void Gesture::Mouse(int id, QEvent::Type type, Qt::MouseButton button, CPoint at)
{
    QWidget& canvas = Usable(id);
    const QPointF point = OnCanvas(canvas, at);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, point, canvas.mapToGlobal(point), button, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
}

void Gesture::Wheel(int id, CPoint at, int notches, UINT keys)
{
    QWidget& canvas = Usable(id);
    const QPointF point = OnCanvas(canvas, at);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, keys & MK_SHIFT).setFlag(Qt::ControlModifier, keys & MK_CONTROL);
    QWheelEvent event(point, canvas.mapToGlobal(point), {}, {0, notches * kWheelNotch}, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &event);
}
