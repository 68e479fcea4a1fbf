#include "app/options.h"
#include "common/text.h"
#include "tests/support/drive/script.h"
#include "tests/support/offscreen.h"

#include <iostream>

namespace {

constexpr const char* kUsage = "usage: tarn-drive [--home DIR] [--lang en|zh|keys] [--codepage N] SCRIPT\n"
                               "SCRIPT may be - for standard input.\n";
constexpr int kBadCommandLine = 2;

// Without the byte order mark and the carriage return that a Windows editor adds.
CString Decoded(const std::string& bytes)
{
    CString line = Utf8ToWString(bytes);
    if (line.starts_with(L'\uFEFF'))
        line.erase(0, 1);
    if (line.ends_with(L'\r'))
        line.pop_back();
    return line;
}

int Drive(std::istream& script, const Options& options)
{
    Printer printer;
    Operator person = options.home ? Operator(*options.home) : Operator();
    person.SetLanguage(options.language);
    person.ReportTo(printer);
    person.Host();

    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            CarryOut(Decoded(line), person, printer);
        } catch (const OperatorError& error) {
            std::cerr << "line " << number << ": " << error.what() << '\n';
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv)
try {
    const Options options = ReadOptions(argc, argv);
    if (options.help) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }
    if (options.files.size() != 1 || options.mode)
        throw std::invalid_argument("name one script, and the mode in it");

    const CString& name = options.files.front();
    std::ifstream file(ToNativePath(name));
    if (name != L"-" && (!file || FolderExists(name))) {
        std::cerr << "tarn-drive: cannot read " << ToNativePath(name).native() << '\n';
        return EXIT_FAILURE;
    }
    return RunOffscreen([&] { return Drive(name == L"-" ? std::cin : file, options); });
} catch (const std::invalid_argument& error) {
    std::cerr << "tarn-drive: " << error.what() << '\n' << kUsage;
    return kBadCommandLine;
}
