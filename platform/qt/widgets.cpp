/*
 * Implements the controls that the dialogs need beyond Qt's own, and puts SVG resources on labels
 * and buttons. CanvasWidget keeps a picture that others draw into and that its paintEvent copies
 * to the screen. SpinWidget changes the number in a line edit, by its arrows or by the edit's Up
 * and Down keys, and both ways end in Step. PathComboWidget paints itself so that long paths are
 * shortened in the middle.
 */
#include "platform/qt/widgets.h"

#include "platform/qt/application.h"
#include "platform/resources.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStylePainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

CanvasWidget::CanvasWidget(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse moves are then reported even while no button is held.
    setMouseTracking(true);
}

QImage& CanvasWidget::Picture()
{
    // At least one pixel each way, because an empty QImage is null and no painter can open on it.
    const QSize size = contentsRect().size().expandedTo({1, 1});
    if (m_picture.size() != size) {
        // A change of size throws the old drawing away and starts from white, so the owner has to
        // draw again after a resize.
        m_picture = QImage(size, QImage::Format_RGB32);
        m_picture.fill(Qt::white);
    }
    return m_picture;
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter(this).drawImage(contentsRect().topLeft(), Picture());
}

PathComboWidget::PathComboWidget(QWidget* parent) : QComboBox(parent)
{
    // This covers the open list, and paintEvent does the same for the closed field.
    view()->setTextElideMode(Qt::ElideMiddle);
}

void PathComboWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text is shortened only in this copy of the option, so the combo box keeps the full path.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

SpinWidget::SpinWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (int by : {1, -1}) {
        auto* arrow = new QToolButton(this);
        arrow->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, for example in the edit.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(20, 13);
        connect(arrow, &QToolButton::clicked, this, [this, by] { Step(by); });
        layout->addWidget(arrow);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Call it once for each edit, since every call adds another pair of key actions. The widget
// shortcut context lets the keys work only while the edit has the focus.
void SpinWidget::SetBuddy(QLineEdit* edit, int lowest, int highest)
{
    m_buddy = edit;
    m_lowest = lowest;
    m_highest = highest;
    for (int by : {1, -1}) {
        auto* key = new QAction(edit);
        key->setShortcut(by > 0 ? Qt::Key_Up : Qt::Key_Down);
        key->setShortcutContext(Qt::WidgetShortcut);
        connect(key, &QAction::triggered, this, [this, by] { Step(by); });
        edit->addAction(key);
    }
}

void SpinWidget::Step(int by)
{
    if (!m_buddy || !m_buddy->isEnabled())
        return;
    // Text that does not start with a number counts as 0. With a range of 1 to 10, "10" stepped up
    // stays 10 and "abc" stepped down becomes 1. The wide type keeps the addition from overflowing
    // at the limits of int.
    const long long position = _wtoi(ToCString(m_buddy->text()));
    m_buddy->setText(QString::number(std::clamp<long long>(position + by, m_lowest, m_highest)));
}

void ShowImage(QWidget* widget, int resourceId)
{
    const std::string_view svg = FindResource(resourceId, ".svg");
    QSvgRenderer renderer(QByteArray(svg.data(), std::ssize(svg)));
    // A missing or broken picture leaves the widget as it was, imageId included.
    if (!renderer.isValid())
        return;
    // Rendered in device pixels to stay sharp: a 16 by 16 picture at ratio 2 is drawn as 32 by 32,
    // and the ratio set below shows it at 16 again.
    QPixmap picture(renderer.defaultSize() * widget->devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(widget->devicePixelRatioF());

    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setPixmap(picture);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setIcon(picture);
        button->setIconSize(renderer.defaultSize());
    }
    widget->setProperty("imageId", resourceId);
}
