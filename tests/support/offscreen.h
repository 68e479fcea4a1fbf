#pragma once

#include "platform/qt/application.h"
#include "platform/ui_thread.h"

#include <QApplication>
#include <thread>

// Runs `body` on a thread of its own, as an operator sits beside a program, while this thread is the UI
// thread of an application without a screen. Whatever touches a window or a document goes through Ui::Call.
inline int RunOffscreen(const std::function<int()>& body)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    int argc = 1;
    char name[] = "tarn";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    StartPlatform(L"TarnExts");

    int status = 0;
    std::jthread thread([&] {
        status = body();
        Ui::Post(&QApplication::quit);
    });
    QApplication::exec();
    thread.join();
    return status;
}
