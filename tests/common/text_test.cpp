/*
 * Pins down the text helpers on awkward input: splitting, formatting with arguments that do not
 * fit, number parsing and conversion between wide and narrow strings.
 */
#include "common/text.h"

#include <gmock/gmock.h>

namespace {

TEST(Text, SplittingTrimsAndDropsEmptyPieces)
{
    // The old entry shows that a split replaces the list instead of adding to it.
    std::vector<CString> pieces{L"old"};
    SplitString(L" == a ==  = b== ", pieces, L"=");
    EXPECT_THAT(pieces, testing::ElementsAre(L"a", L"b"));
    // The separator counts only as a whole, so the lone line feed between a and b stays in the
    // piece.
    SplitString(L"a\nb\r\n\r\nc", pieces, L"\r\n");
    EXPECT_THAT(pieces, testing::ElementsAre(L"a\nb", L"c"));
    SplitString(L" \t", pieces, L"=");
    EXPECT_TRUE(pieces.empty());
}

TEST(Text, NoFormatCanMisreadItsArguments)
{
    // The integer 5 is printed by %e as a number, not as misread bits. The float nearest to 1.005
    // lies just below it, hence 1.00.
    EXPECT_EQ(Format(L"%s|%03d|%3.2f|%e|100%%", L"宽", 7, 1.005f, 5), L"宽|007|1.00|5.000000e+00|100%");
    // Each argument is printed by its own type whatever the letter says, and specifiers left
    // without an argument stay as text.
    EXPECT_EQ(Format(L"%s %d %n %s %", 12, L"text"), L"12 text %n %s %");
    // A huge width and a long string together still end at 2047 characters.
    EXPECT_EQ(FormatWString(L"%99999999999d%s", 1, CString(5000, L'x')).size(), 2047u);
    EXPECT_EQ(DoubleToWString(100) + L" " + DoubleToWString(1e6), L"100 1e+06");
    EXPECT_EQ(_wtoi(L" -12.9mm"), -12);
    EXPECT_EQ(_wtoi(L"99999999999999999999"), INT_MAX);
}

TEST(Text, ConvertsBothWaysAndPassesNullThrough)
{
    // The conversions return arrays that the caller owns and must free with delete[].
    const std::unique_ptr<char[]> bytes(WideToAnsiAllocChecked(L"é刻"));
    const std::unique_ptr<wchar_t[]> text(AnsiToWideAlloc(bytes.get()));
    EXPECT_STREQ(text.get(), L"é刻");
    EXPECT_EQ(Utf8ToWString("a\xFFz"), L"a\uFFFDz");
    EXPECT_EQ(WideToAnsiAlloc(nullptr), nullptr);
}

}  // namespace
