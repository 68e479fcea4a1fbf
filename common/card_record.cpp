/*
 * Writes a card record by running one visitor, KeyWriter, over the key lists; the stop messages,
 * an array with numbered keys, are written by a loop of their own.
 */
#include "common/card_record.h"

#include "common/card_keys.h"
#include "common/ini_file.h"
#include "common/numbers.h"

#include <cwchar>

namespace {

struct KeyWriter {
    CIniFile& file;
    const CString& section;
    CString suffix = {};

    // A double holds each int and float field exactly, so one parameter type serves them all and
    // the tag alone selects the overload.
    void operator()(const wchar_t* key, double value, StoredAs<int>) const
    {
        file.WriteInt(section, key + suffix, TruncateToInt(value));
    }
    void operator()(const wchar_t* key, double value, StoredAs<float>) const
    {
        file.WriteFloat(section, key + suffix, static_cast<float>(value));
    }
    void operator()(const wchar_t* key, const CString& value, StoredAs<CString>) const
    {
        file.WriteString(section, key + suffix, value);
    }
};

}  // namespace

// The length stops at the terminator or at 100 characters, so a full row is read whole and not
// beyond. The input must be 0 to 15.
CString tagQrdPar::StopText(int input) const
{
    return CString(STOPIOMSG[input], wcsnlen(STOPIOMSG[input], std::size(STOPIOMSG[input])));
}

void SaveQrdBlock(CIniFile& file, const tagQrdPar& record)
{
    ForEachPortKey(record.ports, KeyWriter{file, record.strName});
    SaveFlyMarkKeys(file, record.strName, record.fly);
    SaveRedLightKeys(file, record.strName, record.redLight);
    for (int i = 0; i < kAxisCount; ++i)
        SaveExtAxisKeys(file, record.strName, record.axes[i], i);
    for (int i = 0; i < std::ssize(record.STOPIOMSG); ++i)
        file.WriteString(record.strName, Format(L"STOPIOMSG%d", i), record.StopText(i));
}

void SaveFlyMarkKeys(CIniFile& file, const CString& section, const tagQrdFlyMark& fly)
{
    ForEachFlyMarkKey(fly, KeyWriter{file, section});
}

void SaveRedLightKeys(CIniFile& file, const CString& section, const tagQrdRedLight& redLight)
{
    ForEachRedLightKey(redLight, KeyWriter{file, section});
}

void SaveExtAxisKeys(CIniFile& file, const CString& section, const tagAxisRow& axis, int index)
{
    // The index only forms the suffix: row 1 stores EAX_LPR as EAX_LPR1.
    ForEachAxisKey(axis, KeyWriter{file, section, Format(L"%d", index)});
}
