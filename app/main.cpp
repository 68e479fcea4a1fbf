/*
 * Starts the host program: reads the command line, sets up the platform layer, the simulated
 * machine and both windows, then runs the Qt event loop. The options are read before any Qt object
 * exists, so help and complaints about arguments need no display. Begin runs from inside the event
 * loop, opens the files and then starts the mode asked for.
 */
#include "app/options.h"
#include "app/window/main_window.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/qt/application.h"

#include <QApplication>
#include <QDir>
#include <iostream>

namespace {

constexpr int kBadCommandLine = 2;

void PrintUsage(std::ostream& out)
{
    out << "usage: tarn-host [--home DIR] [--lang en|zh] [--codepage N] [--mode MODE] [FILE...]\nMODE is one "
           "of:";
    for (const Mode& mode : AllModes())
        out << ' ' << mode.name;
    out << '\n';
}

// Qt would abort, and advise installing the program anew.
void ExplainMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        std::cerr << message.toStdString() << '\n';
    if (type == QtFatalMsg) {
        std::cerr << "tarn-host: there is no display to open a window on.\n";
        // Leaves at once without running destructors, because the QApplication is still half built
        // at this point.
        std::_Exit(EXIT_FAILURE);
    }
}

void Begin(const Options& options, StandInHost& host, MainWindow& window)
{
    if (!host.CardFileComplaint().empty())
        MessageBoxW(host.CardFileComplaint(), {}, MB_ICONERROR);
    bool allOpened = true;
    // The &= has no short circuit, so files after a failed one are still opened, yet one failure
    // keeps the mode from starting.
    for (const CString& file : options.files)
        allOpened &= window.Open(file);

    // Relative paths on the command line count from the folder the program was started in, so this
    // must wait until the files are open.
    QDir::setCurrent(ToQString(GetModuleFolder()));  // where the file choosers start
    if (options.mode && allOpened)
        window.RunMode(*FindMode(*options.mode));
}

int Run(const Options& options, char* program)
{
    int argc = 1;
    char* argv[] = {program, nullptr};
    const QtMessageHandler usualHandler = qInstallMessageHandler(ExplainMissingDisplay);
    const QApplication application(argc, argv);
    qInstallMessageHandler(usualHandler);
    StartPlatform(L"TarnExts");
    CLang::Instance()->Select(options.language);

    // Locals are destroyed in reverse order: window and panel go before the host they refer to,
    // and the host before the inbox it was given.
    EventInbox inbox;
    StandInHost host(options.home.value_or(GetModuleFolder()), Pace::RealTime, &inbox);
    MachinePanel panel(host, inbox);
    MainWindow window(host, panel);
    window.ShowBesidePanel();
    QTimer::singleShot(0, &window, [&] { Begin(options, host, window); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
try {
    const Options options = ReadOptions(argc, argv);
    if (!options.help)
        return Run(options, argv[0]);
    PrintUsage(std::cout);
    return EXIT_SUCCESS;
} catch (const std::invalid_argument& error) {
    std::cerr << "tarn-host: " << error.what() << '\n';
    PrintUsage(std::cerr);
    return kBadCommandLine;
}
