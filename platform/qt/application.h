#pragma once

#include "platform/wide_string.h"

#include <QString>

class CDialogEx;
class QWidget;

// For the programs that run the layer; the module never includes this folder.

// Call once, on the UI thread, as soon as the QApplication exists.
void StartPlatform(const CString& applicationTitle);

// The window that dialogs open over while no other dialog is open.
void SetMainWidget(QWidget* window);

// The topmost open dialog, or null.
QWidget* TopDialogWidget();
CDialogEx* DialogOf(QWidget* dialog);
QWidget* FindControl(QWidget* dialog, int id);

// True when the UI thread has nothing in hand: no handler waits, and no dialog is half closed.
bool IsUiIdle();

inline QString ToQString(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

inline CString ToCString(const QString& text)
{
    return text.toStdWString();
}
