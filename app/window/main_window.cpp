/*
 * Builds the main window and runs the modes from it. Menus, toolbar and drawing view act on the
 * host, which asks for a redraw through a handler; the handler starts a short timer, after which
 * Refresh brings the view, the lists, the title and the enabled actions up to date together.
 * RunMode sees to a document, creates the dialog, tells the machine panel and blocks until the
 * dialog closes.
 */
#include "app/window/main_window.h"

#include "app/window/demos.h"
#include "app/window/painting.h"
#include "platform/files.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

constexpr QSize kLargestSize(1200, 820);
constexpr int kPanelWidth = 460, kWindowGap = 8, kTitleBarHeight = 40;
constexpr int kRefreshDelayMs = 20, kMessageMs = 3000;

// The menus ask this once, when they are built, so a demo file added later does not change them.
bool CanStartWithoutDrawing(const Mode& mode)
{
    return !mode.needsDocument || FileExists(DemoDrawing(mode));
}

std::vector<CBaseDoc*> OpenDocs(StandInHost& host)
{
    std::vector<CBaseDoc*> docs;
    host.Frame().GetOpenDocs(docs);
    return docs;
}

}  // namespace

MainWindow::MainWindow(StandInHost& host, MachinePanel& panel)
    : m_host(host), m_panel(panel), m_view(new DrawingView(host.Frame()))
{
    setCentralWidget(m_view);
    // The context menu that QMainWindow brings along could hide the toolbar.
    setContextMenuPolicy(Qt::NoContextMenu);
    MakeMenus();
    MakeModeMenus();
    MakeToolBar();
    m_selection = new QLabel;
    statusBar()->addWidget(m_selection);

    m_refreshSoon.setSingleShot(true);
    m_refreshSoon.setInterval(kRefreshDelayMs);
    connect(&m_refreshSoon, &QTimer::timeout, this, &MainWindow::Refresh);
    // Each request restarts the 20 ms wait, so a burst of them ends in one Refresh.
    m_host.SetRedrawHandler([this] { m_refreshSoon.start(); });
    SetMainWidget(this);
    Refresh();
}

MainWindow::~MainWindow()
{
    // The handler captures this window, which the host outlives.
    m_host.SetRedrawHandler({});
}

void MainWindow::MakeMenus()
{
    QMenu* menu = nullptr;
    // Captures menu by reference, so an action goes into the menu that was assigned last.
    const auto add = [&](const wchar_t* key, const QKeySequence& keys, auto handler) {
        return menu->addAction(Text(key), keys, this, handler);
    };

    menu = menuBar()->addMenu(Text(L"IDS_APP_FILE"));
    add(L"IDS_APP_OPEN", QKeySequence::Open, [this] { ChooseAndOpen(); });
    m_documentActions.push_back(add(L"IDS_APP_CLOSE_ALL", Qt::CTRL | Qt::Key_W,
                                    [this] { m_host.DocTemplate().CloseAllDocuments(false); }));
    menu->addSeparator();
    add(L"IDS_APP_QUIT", Qt::CTRL | Qt::Key_Q, [this] { close(); });

    menu = menuBar()->addMenu(Text(L"IDS_APP_EDIT"));
    // Undo stays enabled without a document and answers with a message instead.
    add(L"IDS_APP_UNDO", QKeySequence::Undo, [this] {
        if (CBaseDoc* doc = m_host.Frame().GetActiveDoc(); !doc || !doc->Undo())
            statusBar()->showMessage(Text(L"IDS_APP_NOTHING_TO_UNDO"), kMessageMs);
    });
    m_documentActions.push_back(
        add(L"IDS_APP_SELECT_ALL", QKeySequence::SelectAll, [this] { m_view->SelectAll(true); }));
    m_documentActions.push_back(
        add(L"IDS_APP_SELECT_NONE", Qt::CTRL | Qt::SHIFT | Qt::Key_A, [this] { m_view->SelectAll(false); }));

    menu = menuBar()->addMenu(Text(L"IDS_APP_VIEW"));
    m_documentActions.push_back(
        add(L"IDS_APP_WORK_AREA", Qt::CTRL | Qt::Key_0, [this] { m_view->ShowWorkArea(); }));
    m_documentActions.push_back(
        add(L"IDS_APP_ZOOM_DRAWING", Qt::CTRL | Qt::Key_1, [this] { m_view->ZoomToDrawing(); }));
    menu->addSeparator();
    add(L"IDS_APP_SHOW_MACHINE", Qt::CTRL | Qt::Key_M, [this] {
        m_panel.showNormal();
        m_panel.raise();
    });
}

void MainWindow::MakeModeMenus()
{
    QMenu* modes = menuBar()->addMenu(Text(L"IDS_APP_MODES"));
    QMenu* demos = menuBar()->addMenu(Text(L"IDS_APP_DEMOS"));
    for (const Mode& mode : AllModes()) {
        // The references point into the static table of modes, so the handlers may keep them.
        QAction* run = modes->addAction(Text(mode.titleKey), this, [this, &mode] { RunMode(mode); });
        QAction* demo = demos->addAction(Text(mode.titleKey), this, [this, &mode] { RunDemo(mode); });
        // Such a mode has to wait for an open document, while its demo has no drawing to start
        // from and stays disabled.
        if (!CanStartWithoutDrawing(mode)) {
            m_documentActions.push_back(run);
            demo->setEnabled(false);
        }
    }
}

void MainWindow::MakeToolBar()
{
    m_drawings = new QComboBox;
    m_drawings->setMinimumContentsLength(24);
    // The activated signal comes from the operator's choice alone, so filling the list in
    // RefreshLists does not switch documents. The index is checked because documents may have
    // closed since the list was filled.
    connect(m_drawings, &QComboBox::activated, this, [this](size_t index) {
        if (const auto docs = OpenDocs(m_host); index < docs.size())
            m_host.Activate(docs[index]);
    });

    m_devices = new QComboBox;
    // The device number goes along as item data, from which the handler below and RefreshLists
    // work; the visible text is just for reading.
    for (const auto& [devNo] : m_host.Frame().m_pMarkMgr->GetAllDevices(1, 1))
        m_devices->addItem(ToQString(Format(Tr(L"IDS_APP_DEVICE"), devNo)), ToQString(devNo));
    connect(m_devices, &QComboBox::activated, this,
            [this] { m_host.MoveActiveDocTo(ToCString(m_devices->currentData().toString())); });

    QToolBar* bar = addToolBar(QString());
    bar->setMovable(false);
    for (const auto& [key, list] :
         {std::pair(L"IDS_APP_DRAWING", m_drawings), {L"IDS_APP_MARKED_ON", m_devices}}) {
        auto* label = new QLabel(Text(key));
        label->setContentsMargins(8, 0, 4, 0);
        bar->addWidget(label);
        bar->addWidget(list);
    }
}

// Dialogs open over the middle of this window, so it is made wide enough to keep them off the panel.
void MainWindow::ShowBesidePanel()
{
    const QRect desk = screen()->availableGeometry();
    // On a desk of 1920 by 1040 at 0, 0 the room is 1444 by 1000 and the window 1200 by 820, so
    // its corner lies at 122, 90 and the panel starts at x = 1330. On a small screen the minimum
    // size wins over the room.
    const QSize room = desk.size() - QSize(kPanelWidth + 2 * kWindowGap, kTitleBarHeight);
    const QSize size = room.boundedTo(kLargestSize).expandedTo(minimumSizeHint());
    const QPoint corner =
        desk.topLeft() + QPoint(room.width() - size.width(), room.height() - size.height()) / 2;
    resize(size);
    move(corner);
    m_panel.resize(kPanelWidth, size.height());
    m_panel.move(corner + QPoint(size.width() + kWindowGap, 0));
    m_panel.show();
    show();
    activateWindow();
}

bool MainWindow::Open(const CString& path)
{
    CString error;
    if (m_host.Open(path, error))
        return true;
    MessageBoxW(error, {}, MB_ICONERROR);
    return false;
}

void MainWindow::ChooseAndOpen()
{
    const CString filter = Tr(L"IDS_APP_DRAWINGS") +
                           L"|*.kvd;*.kvdx;*.svg;*.dxf;*.plt;*.hpgl;*.ai;*.gbr;*.ger|" +
                           Tr(L"IDS_APP_ALL_FILES") + L"|*||";
    if (const auto path = CFileDialog{CFileDialog::Open, filter}.DoModal())
        Open(*path);
}

// Other drawings are closed first, because a run marks all that its device has.
void MainWindow::RunDemo(const Mode& mode)
{
    // With no document left, RunMode goes on to open the demo drawing if there is one.
    m_host.DocTemplate().CloseAllDocuments(false);
    RunMode(mode);
}

void MainWindow::RunMode(const Mode& mode)
{
    // A drawing that is already open is used as it is; the demo steps in only when there is none.
    const bool isDemo = !m_host.Frame().GetActiveDoc() && FileExists(DemoDrawing(mode));
    if (isDemo && !Open(DemoDrawing(mode)))
        return;
    if (mode.needsDocument && !m_host.Frame().GetActiveDoc()) {
        MessageBoxW(Tr(L"IDS_APP_NEEDS_DRAWING"));
        return;
    }

    Refresh();
    const std::unique_ptr<CModeDialog> dialog = mode.create(m_host);
    m_panel.OnModeOpened(mode.name, *dialog);
    // Declared after the dialog and so destroyed before it: if DoModal returns before the timer
    // fires, the pending call is dropped and cannot reach a dead dialog.
    const QObject whileOpen;
    // Waits for the event loop that DoModal runs, since the ruler command is meant for an open
    // dialog.
    if (isDemo)
        QTimer::singleShot(0, &whileOpen, [&] { OpenDemoRuler(*dialog); });
    dialog->DoModal();
    // Must come before the dialog is destroyed, because the panel's timer reads from it.
    m_panel.OnModeClosed();
    Refresh();
}

void MainWindow::Refresh()
{
    // Tries again after 20 ms, for as long as the host is busy.
    if (m_host.IsBusy())  // a marker may be changing the shapes
        return m_refreshSoon.start();

    const CBaseDoc* doc = m_host.Frame().GetActiveDoc();
    m_view->Reload();
    RefreshLists(doc);
    for (QAction* action : m_documentActions)
        action->setEnabled(doc);
    const QString program = QApplication::applicationName();
    setWindowTitle(doc ? ToQString(doc->GetTitle()) + " - " + program : program);
    m_selection->setText(
        doc ? ToQString(Format(Tr(L"IDS_APP_SELECTED"), doc->GetSelShapes().size(), doc->m_shapes.size()))
            : "");
}

void MainWindow::RefreshLists(const CBaseDoc* active)
{
    m_drawings->clear();
    for (const CBaseDoc* doc : OpenDocs(m_host)) {
        m_drawings->addItem(ToQString(doc->GetTitle()));
        if (doc == active)
            m_drawings->setCurrentIndex(m_drawings->count() - 1);
    }
    m_devices->setCurrentIndex(m_devices->findData(ToQString(m_host.Frame().GetCurDevNo())));
    m_drawings->setEnabled(active);
    m_devices->setEnabled(active);
}
