#include "platform/qt/dialog_window.h"

#include "platform/qt/widgets.h"
#include "platform/qt/windows.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUiLoader>

namespace {

// Builds a form inside a window that already exists.
class FormLoader : public QUiLoader {
public:
    explicit FormLoader(QDialog& window) : m_window(window) { setTranslationEnabled(false); }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className == "QDialog")
            return &m_window;
        if (className == "Canvas")
            return new CanvasWidget(parent);
        if (className == "Spin")
            return new SpinWidget(parent);
        if (className == "PathCombo")
            return new PathComboWidget(parent);
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    QDialog& m_window;
};

int IdOf(const QObject* widget)
{
    return widget->property("controlId").toInt();
}

WPARAM VirtualKey(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F5)
        return VK_F1 + (key - Qt::Key_F1);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return VK_RETURN;
    return key == Qt::Key_Escape ? VK_ESCAPE : WPARAM{};
}

bool IsCellEditor(const QWidget* widget)
{
    const QWidget* viewport = widget->parentWidget();
    return viewport && qobject_cast<QTableWidget*>(viewport->parentWidget());
}

}  // namespace

DialogWindow::DialogWindow(CDialogEx& dialog, std::string_view form)
    : QDialog(OwnerWidget()), m_dialog(dialog)
{
    QByteArray bytes(form.data(), std::ssize(form));
    QBuffer buffer(&bytes);
    FormLoader(*this).load(&buffer);
    for (QWidget* widget : findChildren<QWidget*>())
        Adopt(widget);

    // Modal to its owners only, so that a window beside them, such as a machine's panel, stays alive.
    setWindowModality(Qt::WindowModal);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

void DialogWindow::Adopt(QWidget* widget)
{
    if (const int id = IdOf(widget)) {
        m_controls[id] = widget;
        Connect(widget, id);
    }
    if (const int image = widget->property("imageId").toInt())
        ShowImage(widget, image);

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setTextFormat(Qt::PlainText);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setAutoDefault(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable())
            combo->setCompleter(nullptr);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->property("digitsOnly").toBool())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        if (edit->isReadOnly()) {
            QPalette colors = edit->palette();
            colors.setColor(QPalette::Base, colors.color(QPalette::Window));
            edit->setPalette(colors);
        }
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
        list->setColumnCount(0);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
    } else if (auto* grid = qobject_cast<QTableWidget*>(widget)) {
        grid->verticalHeader()->hide();
    }
}

void DialogWindow::Connect(QWidget* widget, int id)
{
    const auto notifier = [this, id](Notification code) { return [this, id, code] { Notify(id, code); }; };
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, notifier(BN_CLICKED));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        connect(combo, &QComboBox::activated, this, notifier(CBN_SELCHANGE));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, notifier(EN_CHANGE));
    } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
        connect(list, &QTreeWidget::clicked, this, notifier(NM_CLICK));
        connect(list, &QTreeWidget::doubleClicked, this, notifier(NM_DBLCLK));
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar, id](int action) { OnScrollAction(bar, id, action); });
    }
}

int DialogWindow::Run()
{
    if (!HasEnded()) {
        show();
        activateWindow();
        m_shown = true;
        m_dialog.OnPaint();
    }
    if (!HasEnded()) {
        const NestedLoop loop(this);
        m_loop.exec();
    }
    End(IDCANCEL);
    return *m_result;
}

void DialogWindow::End(int result)
{
    if (HasEnded())
        return;
    m_result = result;
    hide();
    if (parentWidget())
        parentWidget()->activateWindow();
    m_loop.quit();
}

QWidget* DialogWindow::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

LRESULT DialogWindow::Deliver(MSG message, bool posted)
{
    if (HasEnded() || (posted && m_dialog.PreTranslateMessage(&message)))
        return 0;
    return m_dialog.Dispatch(message);
}

void DialogWindow::Notify(int id, Notification code)
{
    if (IsListening())
        m_dialog.Notify(id, code);
}

void DialogWindow::StartTimer(UINT id, UINT milliseconds)
{
    StopTimer(id);
    m_timers[id] = startTimer(static_cast<int>(milliseconds));
}

void DialogWindow::StopTimer(UINT id)
{
    if (const auto timer = m_timers.extract(id))
        killTimer(timer.mapped());
}

void DialogWindow::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, qtId] : m_timers)
        if (qtId == event->timerId() && !HasEnded())
            return m_dialog.OnTimer(id);
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    Deliver({WM_CLOSE}, false);
    event->setAccepted(HasEnded());
}

bool DialogWindow::eventFilter(QObject* receiver, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!IsListening() || !widget || widget->window() != this)
        return false;

    const bool isCanvas = dynamic_cast<CanvasWidget*>(widget) != nullptr;
    switch (event->type()) {
    case QEvent::KeyPress: return OnKey(widget, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return (isCanvas || widget == this) && OnMouse(widget, static_cast<QSinglePointEvent&>(*event));
    case QEvent::Resize:
        if (isCanvas)
            m_dialog.OnPaint();
        return false;
    case QEvent::FocusOut: {
        // A box that opens is no reason to check the field again, and open another.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Notify(IdOf(widget), EN_KILLFOCUS);
        return false;
    }
    default: return false;
    }
}

bool DialogWindow::OnKey(QWidget* receiver, const QKeyEvent& event)
{
    // A key that a control ignores comes by again for each of its parents.
    const bool isFirstReceiver = receiver == (focusWidget() ? focusWidget() : this);
    MSG message{WM_KEYDOWN, VirtualKey(event.key())};
    if (!isFirstReceiver || !message.wParam || IsCellEditor(receiver))
        return false;
    return m_dialog.PreTranslateMessage(&message);
}

bool DialogWindow::OnMouse(QWidget* receiver, const QSinglePointEvent& event)
{
    const QPoint at = receiver->mapTo(this, event.position().toPoint());
    const CPoint point{at.x(), at.y()};
    const auto is = [&](QEvent::Type type, Qt::MouseButton button) {
        return event.type() == type && event.button() == button;
    };

    if (event.type() == QEvent::Wheel) {
        const QPoint turn = static_cast<const QWheelEvent&>(event).angleDelta();
        const UINT keys = (event.modifiers() & Qt::ShiftModifier ? MK_SHIFT : UINT{}) |
                          (event.modifiers() & Qt::ControlModifier ? MK_CONTROL : UINT{});
        if (!turn.isNull())
            m_dialog.OnMouseWheel(keys, turn.y() ? turn.y() : turn.x(), point);
    } else if (event.type() == QEvent::MouseMove) {
        m_dialog.OnMouseMove(point);
    } else if (is(QEvent::MouseButtonPress, Qt::LeftButton)) {
        m_dialog.OnLButtonDown(point);
    } else if (is(QEvent::MouseButtonRelease, Qt::LeftButton)) {
        m_dialog.OnLButtonUp(point);
    } else if (is(QEvent::MouseButtonDblClick, Qt::LeftButton)) {
        m_dialog.OnLButtonDblClk(point);
    } else if (is(QEvent::MouseButtonPress, Qt::MiddleButton)) {
        m_dialog.OnMButtonDown(point);
    } else if (is(QEvent::MouseButtonRelease, Qt::MiddleButton)) {
        m_dialog.OnMButtonUp(point);
    } else if (is(QEvent::MouseButtonDblClick, Qt::MiddleButton)) {
        m_dialog.OnMButtonDblClk(point);
    } else if (event.button() == Qt::RightButton && event.type() != QEvent::MouseButtonRelease) {
        m_dialog.OnRButtonDown(point);
    }
    return true;
}

void DialogWindow::OnScrollAction(QScrollBar* bar, int id, int action)
{
    static const std::map<int, ScrollCode> kCodes = {
        {QScrollBar::SliderSingleStepSub, SB_LINEUP}, {QScrollBar::SliderSingleStepAdd, SB_LINEDOWN},
        {QScrollBar::SliderPageStepSub, SB_PAGEUP},   {QScrollBar::SliderPageStepAdd, SB_PAGEDOWN},
        {QScrollBar::SliderToMinimum, SB_TOP},        {QScrollBar::SliderToMaximum, SB_BOTTOM},
        {QScrollBar::SliderMove, SB_THUMBTRACK},
    };
    const int tracked = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    if (const auto code = kCodes.find(action); code != kCodes.end() && IsListening())
        m_dialog.OnScroll(id, code->second, tracked);
}
