#include "tests/support/drive/printer.h"

#include "platform/code_page.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string Json(bool value)
{
    return value ? "true" : "false";
}

std::string Json(int value)
{
    return std::to_string(value);
}

// The fewest digits that read back as the same number.
std::string Json(std::floating_point auto value)
{
    char digits[32];
    return std::isfinite(value) ? std::string(digits, std::to_chars(digits, std::end(digits), value).ptr)
                                : "null";
}

std::string Json(const CString& text)
{
    CString quoted;
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\')
            quoted += L'\\';
        quoted += c < L' ' ? Format(L"\\u%04x", c) : CString(1, c);
    }
    return '"' + WideCharToMultiByte(CP_UTF8, quoted) + '"';
}

std::string Json(tagPOINTF point)
{
    return '[' + Json(point.x) + ", " + Json(point.y) + ']';
}

template <class Item>
std::string Json(const std::vector<Item>& items)
{
    std::string list = "[";
    for (const Item& item : items)
        list.append(list.size() > 1 ? ", " : "").append(Json(item));
    return list + ']';
}

// A count of pulses need not be whole, so it never reads as an integer.
std::string JsonPulses(double pulses)
{
    const std::string number = Json(pulses);
    return number.find_first_not_of("-0123456789") == number.npos ? number + ".0" : number;
}

void Print(std::string_view event, std::initializer_list<std::pair<std::string_view, std::string>> fields)
{
    std::string line = R"({"event": ")";
    line.append(event).append("\"");
    for (const auto& [name, value] : fields)
        line.append(", \"").append(name).append("\": ").append(value);
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);  // one call, so that lines cannot mingle
    std::fflush(stdout);
}

struct EventPrinter {
    std::pair<std::string_view, std::string> device;

    void operator()(const MoveEvent& move) const
    {
        Print("move", {device,
                       {"axis", Json(move.axis)},
                       {"pulses", JsonPulses(move.pulses)},
                       {"flag", Json(move.flag)},
                       {"homing", Json(move.homing)}});
    }

    void operator()(const PathEvent& event) const
    {
        Print("path", {device,
                       {"pen", Json(event.path.nPen)},
                       {"repeat", Json(event.path.nRepeat)},
                       {"red", Json(event.red)},
                       {"lines", Json(event.path.lines)}});
    }

    void operator()(const OutputEvent& output) const
    {
        const CString name = std::array{L"marking", L"finish", L"stop"}[output.name];
        Print("output", {device, {"name", Json(name)}, {"on", Json(output.on)}});
    }

    void operator()(const CountEvent& count) const { Print("count", {device, {"parts", Json(count.parts)}}); }
    void operator()(const EndEvent& end) const { Print("end", {device, {"state", Json(end.state)}}); }
};

}  // namespace

void Printer::OnMachineEvent(const CString& devNo, const MachineEvent& event)
{
    std::visit(EventPrinter{{"device", Json(devNo)}}, event);
}

void Printer::OnBox(const Box& box)
{
    Print("box", {{"caption", Json(box.caption)}, {"text", Json(box.text)}});
}

void Printer::Show(const CControl& control)
{
    Print("control", {{"id", Json(control.Id())},
                      {"text", Json(control.GetWindowText())},
                      {"enabled", Json(control.IsWindowEnabled())},
                      {"visible", Json(control.IsWindowVisible())},
                      {"checked", Json(control.GetCheck())}});
}
