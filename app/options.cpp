/*
 * Turns the command line into Options, or throws std::invalid_argument with a sentence that names
 * the bad argument. The language of the locale is set first, so that --lang can override it.
 * Arguments are read from left to right; --codepage acts at once and stays in force even if a
 * later argument is refused.
 */
#include "app/options.h"

#include "app/modes.h"
#include "common/text.h"
#include "platform/code_page.h"
#include "platform/prompts.h"

#include <climits>
#include <stdexcept>

namespace {

CLang::Table LanguageNamed(const std::string& name)
{
    if (name == "en")
        return CLang::Table::English;
    if (name == "zh")
        return CLang::Table::Chinese;
    if (name == "keys")
        return CLang::Table::Keys;
    throw std::invalid_argument("there is no language " + name);
}

CLang::Table LanguageOfLocale()
{
    CLang::Instance();  // which starts out in that language, and tells the platform
    return LanguageNamed(WideCharToMultiByte(CP_UTF8, InUiLanguage(L"en", L"zh")));
}

void UseCodePage(const std::string& name)
{
    long long number = 0;
    // The range is checked before the cast, which could otherwise turn 4294968548 into 1252.
    if (!ParseNumber(Utf8ToWString(name), number) || number < 0 || number > INT_MAX ||
        !SetAnsiCodePage(static_cast<int>(number)))
        throw std::invalid_argument("there is no code page " + name);
}

}  // namespace

Options ReadOptions(int argc, char** argv)
{
    Options options;
    options.language = LanguageOfLocale();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Steps i onto the value, so that the loop goes on behind it. For "--mode ring" at i = 1
        // it returns argv[2]; with nothing after --mode, i reaches argc and it throws.
        const auto value = [&]() -> std::string {
            if (++i == argc)
                throw std::invalid_argument(argument + " needs a value");
            return argv[i];
        };
        if (argument == "--home")
            options.home = Utf8ToWString(value());
        else if (argument == "--lang")
            options.language = LanguageNamed(value());
        else if (argument == "--codepage")
            UseCodePage(value());
        else if (argument == "--mode")
            options.mode = value();
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument.starts_with("--"))
            throw std::invalid_argument("there is no option " + argument);
        else
            options.files.push_back(Utf8ToWString(argument));
    }
    // Checked after the loop, so of several --mode options just the last has to be a known one.
    if (options.mode && !FindMode(*options.mode))
        throw std::invalid_argument("there is no mode " + *options.mode);
    return options;
}
