// Built into every program under a sanitizer. Qt is not instrumented, so its own locks are invisible and the
// threads that it paints and reads the display on seem to race. All of this project's code stays checked.
extern "C" [[gnu::weak]] const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6DBus.so\n"
           "called_from_lib:libQt6XcbQpa.so\n"
           "mutex:libxcb.so\n"
           "called_from_lib:libglib-2.0.so\n";
}

extern "C" [[gnu::weak]] const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:__argz_add_sep\n";  // newlocale never frees its copy of LOCPATH
}
