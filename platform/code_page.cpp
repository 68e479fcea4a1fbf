#include "platform/code_page.h"

#include <atomic>
#include <cerrno>
#include <iconv.h>

namespace {

std::atomic<int> g_ansiCodePage = CP_UTF8;

std::string NameOf(int codePage)
{
    const int number = codePage == CP_ACP ? g_ansiCodePage.load() : codePage;
    return number == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(number);
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_handle(iconv_open(to.c_str(), from.c_str()))
    {
    }
    Converter(const Converter&) = delete;
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_handle);
    }

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    template <class To, class From>
    std::basic_string<To> Convert(std::basic_string_view<From> input, To substitute)
    {
        std::basic_string<To> output;
        char* in = reinterpret_cast<char*>(const_cast<From*>(input.data()));
        size_t inLeft = input.size() * sizeof(From);
        while (IsOpen() && inLeft > 0) {
            To chunk[1024];
            char* out = reinterpret_cast<char*>(chunk);
            size_t outLeft = sizeof chunk;
            const bool stuck = iconv(m_handle, &in, &inLeft, &out, &outLeft) == size_t(-1) && errno != E2BIG;
            output.append(chunk, (sizeof chunk - outLeft) / sizeof(To));
            if (stuck) {
                output += substitute;
                in += sizeof(From);
                inLeft -= sizeof(From);
            }
        }
        return output;
    }

private:
    iconv_t m_handle;
};

}  // namespace

bool SetAnsiCodePage(int codePage)
{
    if (codePage == CP_ACP || !Converter(NameOf(codePage), "WCHAR_T").IsOpen())
        return false;
    g_ansiCodePage = codePage;
    return true;
}

CString MultiByteToWideChar(int codePage, std::string_view bytes)
{
    return Converter("WCHAR_T", NameOf(codePage)).Convert(bytes, L'\uFFFD');
}

std::string WideCharToMultiByte(int codePage, std::wstring_view text)
{
    return Converter(NameOf(codePage), "WCHAR_T").Convert(text, '?');
}
