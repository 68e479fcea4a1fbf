#pragma once

#include "app/modes.h"
#include "app/window/drawing_view.h"
#include "app/window/machine_panel.h"

#include <QMainWindow>
#include <QTimer>

class QComboBox;
class QLabel;

class MainWindow : public QMainWindow {
public:
    MainWindow(StandInHost& host, MachinePanel& panel);
    ~MainWindow() override;

    void ShowBesidePanel();
    bool Open(const CString& path);  // says why when it does not load
    void RunMode(const Mode& mode);  // on its demo if no drawing is open; returns when its dialog has closed

private:
    void MakeMenus();
    void MakeModeMenus();
    void MakeToolBar();
    void ChooseAndOpen();
    void RunDemo(const Mode& mode);
    void Refresh();
    void RefreshLists(const CBaseDoc* active);

    StandInHost& m_host;
    MachinePanel& m_panel;
    DrawingView* m_view = nullptr;
    QComboBox* m_drawings = nullptr;
    QComboBox* m_devices = nullptr;
    QLabel* m_selection = nullptr;
    std::vector<QAction*> m_documentActions;  // they need an open drawing
    QTimer m_refreshSoon;
};
