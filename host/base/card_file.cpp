#include "host/base/card_file.h"

#include "common/card_keys.h"
#include "common/ini_file.h"
#include "common/text.h"
#include "host/base/lang.h"
#include "host/base/sectioned_file.h"
#include "platform/files.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

constexpr wchar_t kFileName[] = L"config\\QrdPar.cfg";
constexpr wchar_t kFirstCard[] = L"default";
constexpr size_t kMostDevices = 32;
constexpr int kNoPort = -1;

tagAxisRow DefaultAxisRow()
{
    tagAxisRow row;
    row.EAX_PPR = 10000;
    row.EAX_LPR = 5;
    row.EAX_MAXCOORD = 400;
    row.EAX_MINPPS = row.EAX_STTPPS = 1000;
    row.EAX_MAXPPS = 200000;
    row.EAX_RUNPPS = 80000;
    row.EAX_ACCTIME = 100;
    row.EAX_ZEROPPS = 50000;
    row.EAX_TIMEOUT = 20;  // enough to come home from the end of the travel
    return row;
}

tagQrdPar DefaultCard(const CString& name)
{
    tagQrdPar card;
    card.strName = name;
    card.lens.dFieldSize = 110;
    tagQrdPorts& p = card.ports;
    for (int* port : {&p.STOPIOOUTPORT, &p.LASERPOWERPORT, &p.REDLIGHTOUTPORT, &p.REDLIGHTINPORT,
                      &p.MARKOUTPORT, &p.STARTMARKPORT, &p.DOORINPORT, &p.ROTOUTPORT, &p.ROTINPORT,
                      &p.MKENDOUTPORT, &p.MKENDPROT2, &p.SusINPORT, &p.LASERALARMOUTPORT})
        *port = kNoPort;
    p.FILTERTIME = 10;
    card.redLight.OUTLINETYPE = OUTLINE_FRAME;
    card.redLight.REDLIGHTSPEED = 3000;
    card.redLight.REDLIGHTSCALEX = card.redLight.REDLIGHTSCALEY = 1;
    card.axes.fill(DefaultAxisRow());
    return card;
}

struct KeyReader {
    CIniFile& file;
    const CString& section;
    CString& complaint;
    CString suffix = {};

    template <class Field>
    void Read(const wchar_t* key, Field& field) const
    {
        const CString text = file.GetString(section, key + suffix, {});
        using Limits = std::numeric_limits<Field>;
        if (double value = 0; ParseNumber(text, value) && value >= Limits::lowest() && value <= Limits::max())
            field = static_cast<Field>(value);
        else if (!text.empty() && complaint.empty())
            complaint = Format(Tr(L"IDS_HOST_CARD_BAD_VALUE"), CardFilePath(), key + suffix);
    }
    void Read(const wchar_t* key, CString& field) const
    {
        field = file.GetString(section, key + suffix, field);
    }
    void Read(const wchar_t* key, SharedValue<std::uint16_t>& field) const
    {
        std::uint16_t value = field;
        Read(key, value);
        field = value;
    }

    void operator()(const wchar_t* key, auto& field, auto /*storedAs*/) const { Read(key, field); }
};

tagQrdPar ReadCard(CIniFile& file, const CString& name, CString& complaint)
{
    tagQrdPar card = DefaultCard(name);
    const KeyReader reader{file, name, complaint};
    reader.Read(L"FIELDSIZE", card.lens.dFieldSize);
    reader.Read(L"LASERTYPE", card.usLaserType);
    ForEachPortKey(card.ports, reader);
    ForEachFlyMarkKey(card.fly, reader);
    ForEachRedLightKey(card.redLight, reader);
    for (int i = 0; i < kAxisCount; ++i)
        ForEachAxisKey(card.axes[i], KeyReader{file, name, complaint, Format(L"%d", i)});
    for (int i = 0; i < std::ssize(card.STOPIOMSG); ++i)
        file.GetString(name, Format(L"STOPIOMSG%d", i), {})
            .copy(card.STOPIOMSG[i], std::size(card.STOPIOMSG[i]));
    return card;
}

// From the text, because a section without keys adds a device too.
std::set<int> FurtherDeviceNumbers(CIniFile& file)
{
    CString text;
    file.ReadText(text);
    std::vector<CString> lines;
    SplitString(text, lines, L"\n");
    std::set<int> numbers;
    for (const CString& line : lines)
        if (const int number = _wtoi(line.substr(1)); number > 1 && line == Format(L"[%d]", number))
            numbers.insert(number);
    return numbers;
}

}  // namespace

CString CardFilePath()
{
    return FromNativePath(ToNativePath(GetModuleFolder() + kFileName));
}

CString DeviceNumberOf(const tagQrdPar& card)
{
    return card.strName == kFirstCard ? CString(L"1") : card.strName;
}

std::vector<tagQrdPar> LoadCards(CString& complaint)
{
    CIniFile file(kFileName, false);
    std::error_code ignored;
    if (file.Load() != CIniFile::Complete && std::filesystem::exists(ToNativePath(CardFilePath()), ignored))
        complaint = Format(Tr(L"IDS_HOST_CARD_DAMAGED"), CardFilePath());
    if (!file.IsLoaded())
        return {DefaultCard(kFirstCard)};

    std::vector<tagQrdPar> cards{ReadCard(file, kFirstCard, complaint)};
    for (int number : FurtherDeviceNumbers(file)) {
        if (cards.size() == kMostDevices) {
            complaint = Format(Tr(L"IDS_HOST_CARD_TOO_MANY"), CardFilePath(), kMostDevices);
            break;
        }
        cards.push_back(ReadCard(file, Format(L"%d", number), complaint));
    }
    return cards;
}

bool SaveAxisRows(const std::vector<tagQrdPar>& cards, int index)
{
    const auto file = OpenSectionedFile(kFileName);
    return file->Commit([&] {
        // A section without keys would not be written, and its device would be gone at the next start.
        for (const tagQrdPar& card : cards)
            if (file->GetString(card.strName, L"FIELDSIZE", {}).empty())
                file->WriteFloat(card.strName, L"FIELDSIZE", static_cast<float>(card.lens.dFieldSize));
        for (int i = 0; i < kAxisCount; ++i)
            SaveExtAxisKeys(*file, cards[index].strName, cards[index].axes[i], i);
    });
}
