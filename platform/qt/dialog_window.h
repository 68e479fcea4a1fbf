#pragma once

#include "platform/dialog.h"

#include <QDialog>
#include <QEventLoop>

class QKeyEvent;
class QScrollBar;
class QSinglePointEvent;

// The real window of a CDialogEx: it turns what the operator does into that dialog's handler calls.
class DialogWindow : public QDialog {
public:
    DialogWindow(CDialogEx& dialog, std::string_view form);

    static DialogWindow* Of(const CDialogEx& dialog) { return dialog.m_window.get(); }

    CDialogEx& Dialog() const { return m_dialog; }

    int Run();
    void End(int result);
    bool HasEnded() const { return m_result.has_value(); }

    QWidget* Control(int id) const;
    LRESULT Deliver(MSG message, bool posted);
    void StartTimer(UINT id, UINT milliseconds);
    void StopTimer(UINT id);

    bool m_quiet = false;  // set while the program, not the operator, changes a control

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent*) override {}  // Enter and Esc belong to PreTranslateMessage
    void timerEvent(QTimerEvent* event) override;

private:
    void Adopt(QWidget* widget);
    void Connect(QWidget* widget, int id);
    void OnScrollAction(QScrollBar* bar, int id, int action);
    bool OnKey(QWidget* receiver, const QKeyEvent& event);
    bool OnMouse(QWidget* receiver, const QSinglePointEvent& event);
    bool IsListening() const { return m_shown && !m_quiet && !HasEnded(); }
    void Notify(int id, Notification code);

    CDialogEx& m_dialog;
    std::map<int, QWidget*> m_controls;
    std::map<UINT, int> m_timers;
    QEventLoop m_loop;
    bool m_shown = false;
    std::optional<int> m_result;
};
