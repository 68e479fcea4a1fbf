// A key without a text shows as itself, which no operator can read. So every key that the code and the
// forms name must stand in both language files.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path kTop = TARN_SOURCE_DIR;

std::set<std::string> KeysOf(const char* language)
{
    std::ifstream file(kTop / "host/lang" / language);
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line.front() != '#')
            keys.insert(line.substr(0, line.find('=')));
    return keys;
}

// Where a key is named: "IDS_..." in the code, and any text key of a form's control.
std::map<std::string, fs::path> KeysInUse()
{
    static const std::regex kKey(R"re((?:"((?:IDS|IDC|IDD|ID|DLG|MENU|MSG|TIP|TEXT)_[A-Za-z0-9_]+)")|)re"
                                 R"re((?:name="textKey"[^>]*><string>([^<]+)</string>))re");
    std::map<std::string, fs::path> keys;
    for (const char* folder : {"app", "frame", "host", "module", "rotary", "ruler", "xytable", "common"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kTop / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h" && path.extension() != ".ui")
                continue;
            std::ifstream file(path);
            const std::string text{std::istreambuf_iterator<char>(file), {}};
            for (std::sregex_iterator it(text.begin(), text.end(), kKey), end; it != end; ++it)
                keys.emplace((*it)[1].matched ? (*it)[1] : (*it)[2], path.lexically_relative(kTop));
        }
    }
    return keys;
}

TEST(Languages, HaveATextForEveryKeyInUse)
{
    const auto inUse = KeysInUse();
    ASSERT_GT(inUse.size(), 100u);
    for (const char* language : {"en.txt", "zh.txt"}) {
        const std::set<std::string> keys = KeysOf(language);
        for (const auto& [key, where] : inUse)
            EXPECT_TRUE(keys.contains(key)) << language << " lacks " << key << ", named in " << where;
    }
}

}  // namespace
