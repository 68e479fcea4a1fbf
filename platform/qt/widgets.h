#pragma once

#include "platform/graphics.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QPixmap>

class QLineEdit;

// The controls that Qt does not bring.

class CanvasWidget : public QFrame {
public:
    explicit CanvasWidget(QWidget* parent);

    QImage& Picture();  // as large as the inside of the frame

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

class SpinWidget : public QWidget {
public:
    explicit SpinWidget(QWidget* parent);

    void SetBuddy(QLineEdit* edit, int lowest, int highest);

private:
    void Step(int by);

    QLineEdit* m_buddy = nullptr;
    int m_lowest = 0, m_highest = 0;
};

// A list of file paths. One that is too long for it keeps its file name and gives up folders in the middle.
class PathComboWidget : public QComboBox {
public:
    explicit PathComboWidget(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Puts the picture of that number on a button or a label.
void ShowImage(QWidget* widget, int resourceId);

inline QColor ToQColor(Color color)
{
    return {color.r, color.g, color.b, color.a};
}
