/*
 * Checks the two language tables against each other, and the lookup that Tr makes in the table
 * last chosen with Select.
 */
#include "host/base/lang.h"

#include <fstream>
#include <gmock/gmock.h>
#include <set>

namespace {

std::set<std::string> KeysOf(const std::string& name)
{
    std::ifstream file(TARN_SOURCE_DIR "/host/lang/" + name);
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() != '#') {
            // A key that comes twice has to fail here, since the returned set would hide it.
            EXPECT_TRUE(keys.insert(line.substr(0, line.find('='))).second) << name << " repeats " << line;
        }
    }
    return keys;
}

TEST(Lang, BothFilesHoldTheSameKeysOnce)
{
    EXPECT_EQ(KeysOf("en.txt"), KeysOf("zh.txt"));
}

TEST(Lang, AKeyShowsTheChosenTablesTextOrElseItself)
{
    using enum CLang::Table;
    for (const auto& [table, text] :
         {std::pair{Chinese, L"取消"}, {Keys, L"IDS_HOST_CANCEL"}, {English, L"Cancel"}}) {
        CLang::Instance()->Select(table);
        EXPECT_EQ(Tr(L"IDS_HOST_CANCEL"), text);
        // A key that the table lacks is shown as it stands.
        EXPECT_EQ(Tr(L"NO_SUCH_KEY"), L"NO_SUCH_KEY");
    }
}

}  // namespace
