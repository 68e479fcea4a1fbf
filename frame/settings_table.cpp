#include "frame/settings_table.h"

#include "common/numbers.h"

namespace {

template <class Stored, class Member>
void Bind(Setting& setting, Member& member, Stored fallback)
{
    setting.load = [&member, fallback](CIniFile& file, const CString& section, const CString& key) {
        if constexpr (std::is_same_v<Stored, int>)
            member = file.GetInt(section, key, fallback);
        else if constexpr (std::is_same_v<Stored, CString>)
            member = file.GetString(section, key, fallback);
        else if constexpr (std::is_same_v<Member, int>)
            member = TruncateToInt(file.GetFloat(section, key, fallback));
        else
            member = file.GetFloat(section, key, fallback);
    };
    setting.save = [&member](CIniFile& file, const CString& section, const CString& key) {
        if constexpr (std::is_same_v<Stored, int>)
            file.WriteInt(section, key, static_cast<int>(member));
        else if constexpr (std::is_same_v<Stored, CString>)
            file.WriteString(section, key, member);
        else
            file.WriteFloat(section, key, static_cast<float>(member));
    };
}

}  // namespace

Setting::Setting(CString key, int& member, int fallback) : Setting(std::move(key))
{
    Bind(*this, member, fallback);
}

Setting::Setting(CString key, unsigned& member, unsigned fallback) : Setting(std::move(key))
{
    Bind(*this, member, static_cast<int>(fallback));
}

Setting::Setting(CString key, float& member, float fallback) : Setting(std::move(key))
{
    Bind(*this, member, fallback);
}

Setting::Setting(CString key, double& member, float fallback) : Setting(std::move(key))
{
    Bind(*this, member, fallback);
}

Setting::Setting(CString key, CString& member, CString fallback) : Setting(std::move(key))
{
    Bind(*this, member, std::move(fallback));
}

Setting Setting::IntAsFloat(CString key, int& member, int fallback)
{
    Setting setting(std::move(key));
    Bind(setting, member, static_cast<float>(fallback));
    return setting;
}

SettingsTable operator+(SettingsTable first, const SettingsTable& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void LoadSettings(CIniFile& file, const CString& section, const SettingsTable& table)
{
    for (const Setting& setting : table)
        setting.load(file, section, setting.key);
}

void WriteSettings(CIniFile& file, const CString& section, const SettingsTable& table)
{
    for (const Setting& setting : table)
        setting.save(file, section, setting.key);
}

SettingsTable RunSettings::Keys(int selectByDefault)
{
    return {
        {L"TOTALCOUNT", TOTALCOUNT, 1},
        {L"ContinuousMark", ContinuousMark, 0},
        {L"SelectMark", SelectMark, selectByDefault},
        {L"InportMark", InportMark, 0},
        {L"InportNo", InportNo, 0},
    };
}
