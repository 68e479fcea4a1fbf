#pragma once

#include "common/ini_file.h"

#include <vector>

// One row of a table that serves loading and saving alike: a key, the member that holds it, its default.
struct Setting {
    Setting(CString key, int& member, int fallback);
    Setting(CString key, unsigned& member, unsigned fallback);
    Setting(CString key, float& member, float fallback);
    Setting(CString key, double& member, float fallback);  // stored in single precision
    Setting(CString key, CString& member, CString fallback);
    static Setting IntAsFloat(CString key, int& member, int fallback);

    CString key;
    std::function<void(CIniFile&, const CString&section, const CString&key)> load, save;

private:
    explicit Setting(CString key) : key(std::move(key)) {}
};

using SettingsTable = std::vector<Setting>;

SettingsTable operator+(SettingsTable first, const SettingsTable& second);

void LoadSettings(CIniFile& file, const CString& section, const SettingsTable& table);
void WriteSettings(CIniFile& file, const CString& section, const SettingsTable& table);

// What the operator says about a run in every mode.
struct RunSettings {
    int TOTALCOUNT = 1;
    int ContinuousMark = 0;
    int SelectMark = 0;
    int InportMark = 0;
    int InportNo = 0;

    SettingsTable Keys(int selectByDefault = 0);
};
