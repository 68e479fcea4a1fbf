#pragma once

#include "host/draw/plotter.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

constexpr double kMmPerInch = 25.4;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline void Require(bool sound)
{
    if (!sound)
        throw BadGeometry();
}

// `key` names, for the operator, what the file uses that cannot be drawn.
inline void RequireSupported(bool supported, const wchar_t* key)
{
    if (!supported)
        throw UnsupportedContent{key};
}

// Reads a text from the front, whatever the locale.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }
    std::string_view Rest() const { return m_rest; }
    char Peek() const { return AtEnd() ? '\0' : m_rest.front(); }

    std::string_view Take(size_t count)
    {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }
    std::string_view TakeWhile(std::string_view any) { return Take(m_rest.find_first_not_of(any)); }
    std::string_view TakeUntil(std::string_view any) { return Take(m_rest.find_first_of(any)); }
    // The text before the next `end`, which is passed over too.
    std::string_view TakeThrough(char end)
    {
        const std::string_view taken = Take(m_rest.find(end));
        Take(1);
        return taken;
    }
    bool Skip(std::string_view word) { return m_rest.starts_with(word) && !Take(word.size()).empty(); }

    // Nothing when no number begins here; one that is out of range is damage.
    std::optional<double> Number(std::chars_format format = std::chars_format::general)
    {
        const std::string_view digits = m_rest.substr(Peek() == '+');
        if (digits.substr(digits.starts_with('-'), 1).find_first_of("0123456789.") != 0)
            return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, format);
        if (error == std::errc::invalid_argument)
            return std::nullopt;
        Require(error == std::errc());
        Take(end - m_rest.begin());
        return value;
    }
    double RequiredNumber(std::chars_format format = std::chars_format::general)
    {
        const auto number = Number(format);
        Require(number.has_value());
        return *number;
    }
    // With blanks or commas between them.
    std::vector<double> Numbers(std::chars_format format = std::chars_format::general)
    {
        constexpr std::string_view kSeparators = ", \t\r\n";
        std::vector<double> numbers;
        for (TakeWhile(kSeparators); const auto number = Number(format); TakeWhile(kSeparators))
            numbers.push_back(*number);
        return numbers;
    }

private:
    std::string_view m_rest;
};
