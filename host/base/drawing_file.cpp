#include "host/base/drawing_file.h"

#include "host/base/lang.h"
#include "host/draw/action_shapes.h"
#include "host/draw/filled_shape.h"
#include "host/draw/fonts.h"
#include "host/draw/picture.h"
#include "host/draw/polyline.h"
#include "host/draw/vector_file.h"
#include "platform/files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>

namespace {

constexpr int kLastPen = CBaseDoc::kPenCount - 1;
constexpr size_t kLongestText = 10'000;
constexpr double kLargestSerial = 1e15;
constexpr size_t kMostPoints = 20'000'000;  // a few lines of JSON can ask for any number of fills and files

using ShapePtr = std::unique_ptr<CBaseShape>;

struct Refusal {
    CString reason;
};

[[noreturn]] void RefuseValue(const char* key)
{
    throw Refusal{Format(Tr(L"IDS_HOST_BAD_VALUE"), QString(key).toStdWString())};
}

double InRange(const QJsonValue& value, const char* key, double lowest = -kFarthest,
               double highest = kFarthest)
{
    if (!value.isDouble() || !(value.toDouble() >= lowest && value.toDouble() <= highest))
        RefuseValue(key);
    return value.toDouble();
}

template <size_t Count>
std::array<float, Count> Coordinates(const QJsonValue& value, const char* key)
{
    const QJsonArray array = value.toArray();
    if (array.size() != Count)
        RefuseValue(key);
    std::array<float, Count> numbers{};
    for (size_t i = 0; i < Count; ++i)
        numbers[i] = static_cast<float>(InRange(array[i], key));
    return numbers;
}

// The members of one JSON object. Each Read leaves its field alone when the key is missing.
class Members {
public:
    Members(const QJsonValue& value, const char* key) : m_object(value.toObject())
    {
        if (!value.isObject())
            RefuseValue(key);
    }

    bool Has(const char* key) const { return m_object.contains(QLatin1String(key)); }
    QJsonValue operator[](const char* key) const { return m_object[QLatin1String(key)]; }

    template <class Number>
    void Read(const char* key, Number& field, double lowest = -kFarthest, double highest = kFarthest) const
    {
        if (Has(key))
            field = static_cast<Number>(InRange((*this)[key], key, lowest, highest));
    }

    bool Flag(const char* key, bool fallback = false) const
    {
        const QJsonValue value = (*this)[key];
        return value.isUndefined() ? fallback : value.isBool() ? value.toBool() : InRange(value, key) != 0;
    }

    CString Text(const char* key) const
    {
        if (!(*this)[key].isString())
            RefuseValue(key);
        return (*this)[key].toString().toStdWString();
    }

private:
    QJsonObject m_object;
};

FILLED_PARS ReadFill(const Members& shape, int shapePen)
{
    const Members in(shape["fill"], "fill");
    FILLED_PARS fill;
    fill.bOutLine = in.Flag("outline", true);
    SHAPE_FILLER_PARAM& layer = fill.layers[0];
    layer.nPenNum = shapePen;
    in.Read("pen", layer.nPenNum, 0, kLastPen);
    in.Read("pattern", layer.nFillType, FILL_ONE_WAY, FILL_BOW_BY_AREA);
    in.Read("spacing", layer.fLineSpacing);
    in.Read("margin", layer.fMargin);
    in.Read("angle", layer.fAngle);
    in.Read("count", layer.nFillMarkCount, 1, 10'000);
    return fill;
}

ShapePtr ReadPolyline(const Members& in)
{
    if (!in["points"].isArray())
        RefuseValue("points");
    auto line = std::make_unique<CPolyLine>();
    line->m_bClosed = in.Flag("closed");
    for (const QJsonValue point : in["points"].toArray()) {
        const auto [x, y] = Coordinates<2>(point, "points");
        line->m_vecPoints.push_back({x, y});
    }
    return line;
}

void ReadSerial(const Members& in, CFonts& text)
{
    int step = 1;
    in.Read("step", step);
    auto last = static_cast<long long>(step < 0 ? 0 : kLargestSerial);
    in.Read("last", last, 0, kLargestSerial);
    if (!text.SetSerial(step, last))
        RefuseValue("serial");
}

ShapePtr ReadText(const Members& in)
{
    auto text = std::make_unique<CFonts>();
    in.Read("height", text->m_fTextHeight, 0.001, 10'000);
    in.Read("widthRatio", text->m_fWidthRatio, 0.1, 10'000);
    in.Read("spacing", text->m_fCharSpace, -10'000, 10'000);
    in.Read("align", text->m_nAlign, CFonts::ALIGN_LEFT, CFonts::ALIGN_RIGHT);
    text->m_fCharHeight = text->m_fTextHeight;
    text->m_fCharWidth = text->m_fTextHeight * text->m_fWidthRatio / 100;

    const CString content = in.Text("text");
    if (content.size() > kLongestText)
        RefuseValue("text");
    const auto [x, y] = in.Has("at") ? Coordinates<2>(in["at"], "at") : std::array<float, 2>{};
    text->InitFontsPath({x, y}, content, in.Has("font") ? in.Text("font") : L"Arial", in.Flag("bold"));
    if (in.Has("serial"))
        ReadSerial(Members(in["serial"], "serial"), *text);
    if (in.Flag("asOne"))
        text->m_nTextType = CFonts::TEXT_AS_ONE;
    return text;
}

ShapePtr ReadLinkedFile(const Members& in, const std::filesystem::path& folder, bool picture)
{
    const CString path = FromNativePath(folder / ToNativePath(in.Text("file")));
    ShapePtr shape;
    if (picture) {
        const auto [x, y, width, height] = Coordinates<4>(in["rect"], "rect");
        if (width <= 0 || height <= 0)
            RefuseValue("rect");
        shape = CPicture::Load(path, {x, y, width, height});
    } else if (const wchar_t* refusal = nullptr; !(shape = LoadVectorFile(path, refusal))) {
        throw Refusal{Format(Tr(L"IDS_HOST_LINKED_FILE_REFUSED"), path,
                             Tr(refusal ? refusal : L"IDS_HOST_BAD_VECTOR_FILE"))};
    }
    if (!shape)
        throw Refusal{Format(Tr(L"IDS_HOST_BAD_LINKED_FILE"), path)};
    return shape;
}

ShapePtr ReadAxisMove(const Members& in)
{
    CCfgAxit move;
    in.Read("axis", move.nAxis);
    in.Read("relative", move.nRelative);
    in.Read("value", move.fValue, INT_MIN, INT_MAX);
    in.Read("unit", move.nUnit);
    move.bHoming = in.Flag("homing");
    return std::make_unique<CExeAxi>(move);
}

template <class Action, class Amount>
ShapePtr ReadWait(const Members& in, const char* key)
{
    Amount amount = 0;
    in.Read(key, amount, 0, INT_MAX);
    auto action = std::make_unique<Action>();
    action->SetParam(amount);
    return action;
}

ShapePtr ReadBareShape(const Members& in, const std::filesystem::path& folder)
{
    const CString kind = in.Text("kind");
    if (kind == L"polyline")
        return ReadPolyline(in);
    if (kind == L"text")
        return ReadText(in);
    if (kind == L"vector" || kind == L"picture")
        return ReadLinkedFile(in, folder, kind == L"picture");
    if (kind == L"axis")
        return ReadAxisMove(in);
    if (kind == L"delay")
        return ReadWait<CDelayedTimer, int>(in, "ms");
    if (kind == L"encoder")
        return ReadWait<CEncoderDistance, float>(in, "distance");
    RefuseValue("kind");
}

ShapePtr Filled(ShapePtr shape, const FILLED_PARS& fill)
{
    if (auto* text = dynamic_cast<CFonts*>(shape.get())) {
        if (!text->SetFontFill(fill, true, true))
            RefuseValue("fill");
    } else if (shape->GetShapeKind() == SHAPE_POLYLINE || shape->GetShapeKind() == SHAPE_VECTOR) {
        auto filled = std::make_unique<CFilledShape>();
        filled->m_shapes.push_back(std::move(shape));
        filled->SetParam(fill);
        if (!filled->DoFill(0))
            RefuseValue("fill");
        return filled;
    }
    return shape;
}

ShapePtr ReadShape(const Members& in, const std::filesystem::path& folder)
{
    unsigned char pen = 0;
    in.Read("pen", pen, 0, kLastPen);
    ShapePtr shape = ReadBareShape(in, folder);
    if (in.Has("fill"))
        shape = Filled(std::move(shape), ReadFill(in, pen));
    shape->SetPen(pen);
    shape->m_bSelected = in.Flag("selected");
    shape->m_bLocked = in.Flag("locked");
    in.Read("angle", shape->m_fTurnAngle);
    return shape;
}

size_t CountPoints(const CBaseShape& shape)
{
    tagMarkDataPar data;
    shape.GetMarkData(data, nullptr);
    size_t count = 0;
    for (const auto* paths : {&data.outlines, &data.fills})
        for (const tagPathData& path : *paths)
            for (const Polyline& line : path.lines)
                count += line.size();
    return count;
}

ShapeList ReadDrawing(const CString& path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        throw Refusal{Tr(L"IDS_HOST_UNREADABLE")};
    const QJsonValue list =
        QJsonDocument::fromJson(QByteArray::fromStdString(*bytes)).object().value("shapes");
    if (!list.isArray())
        throw Refusal{Tr(L"IDS_HOST_NOT_A_DRAWING")};

    const std::filesystem::path folder = ToNativePath(path).parent_path();
    ShapeList shapes;
    size_t points = 0;
    for (const QJsonValue entry : list.toArray()) {
        shapes.push_back(ReadShape(Members(entry, "shapes"), folder));
        points += CountPoints(*shapes.back());
        if (points > kMostPoints)
            throw Refusal{Tr(L"IDS_HOST_TOO_LARGE")};
    }
    return shapes;
}

ShapeList ReadVectorFile(const CString& path)
{
    const wchar_t* refusal = nullptr;
    ShapePtr shape = LoadVectorFile(path, refusal);
    if (!shape)
        throw Refusal{Tr(refusal ? refusal : L"IDS_HOST_BAD_VECTOR_FILE")};
    return {std::move(shape)};
}

}  // namespace

std::optional<ShapeList> LoadDrawing(const CString& path, CString& error)
{
    try {
        return IsVectorFileName(path) ? ReadVectorFile(path) : ReadDrawing(path);
    } catch (const Refusal& refusal) {
        error = Format(Tr(L"IDS_HOST_CANNOT_OPEN"), path, refusal.reason);
        return std::nullopt;
    }
}
