/*
 * Loads a drawing as a single shape made of lines. The ending of the file name picks a reader, the
 * reader turns the bytes into millimetres, and a CVectorShape takes over the lines. The two
 * exceptions readers throw end here: both become a null result, and only UnsupportedContent also
 * sets the refusal key.
 */
#include "host/draw/vector_file.h"

#include "host/draw/bounds.h"
#include "host/draw/readers/readers.h"
#include "platform/files.h"

namespace {

class CVectorShape : public CAffineShape {
public:
    explicit CVectorShape(PathSet lines) : m_lines(std::move(lines)) {}

    int GetShapeKind() const override { return SHAPE_VECTOR; }
    std::unique_ptr<CBaseShape> Clone() const override { return std::make_unique<CVectorShape>(*this); }
    void GetRectangle(RectF& rect) const override { rect = Bounds(m_lines).Rect(); }
    bool GetMarkData(tagMarkDataPar& data, const tagMarkCtlData*) const override
    {
        return SetOutlineData(data, m_lines);
    }

protected:
    // Changes the stored points themselves, so successive moves, turns and zooms add up and no
    // matrix is kept.
    void Transform(const Affine& map) override { map.Apply(m_lines); }

private:
    PathSet m_lines;
};

struct FileType {
    std::wstring_view endings;
    PathSet (*read)(std::string_view bytes);
};

// Each ending needs the blank after it, the last one too. FindFileType searches for the ending
// plus a blank, so ".gb" does not match inside ".gbr ".
constexpr FileType kFileTypes[] = {
    {L".plt .hpgl .hpg .hgl ", ReadHpgl},
    {L".svg ", ReadSvg},
    {L".dxf ", ReadDxf},
    {L".gbr .ger .gbx .gerber .pho .gtl .gbl .gto .gbo .gts .gbs .gko ", ReadGerber},
    {L".ai ", ReadAi},
};

const FileType* FindFileType(const CString& path)
{
    const CString ending = FromNativePath(ToNativePath(path).extension()).Lowered();
    for (const FileType& type : kFileTypes)
        if (!ending.empty() && type.endings.find(ending + L' ') != type.endings.npos)
            return &type;
    return nullptr;
}

}  // namespace

bool IsVectorFileName(const CString& path)
{
    return FindFileType(path) != nullptr;
}

int LoadVectorFileCore(const CString& path, std::unique_ptr<CBaseShape>* out, int)
{
    const wchar_t* refusal = nullptr;
    auto shape = LoadVectorFile(path, refusal);
    if (!shape)
        return 0;
    *out = std::move(shape);
    return 1;
}

std::unique_ptr<CBaseShape> LoadVectorFile(const CString& path, const wchar_t*& refusal)
{
    refusal = nullptr;
    const FileType* type = FindFileType(path);
    // A file of unknown type is not opened at all.
    const auto bytes = type ? ReadWholeFile(path) : std::nullopt;
    if (!bytes)
        return nullptr;
    try {
        PathSet lines = type->read(*bytes);
        // A file that parses but draws nothing fails too, without a refusal.
        if (lines.empty())
            return nullptr;
        return std::make_unique<CVectorShape>(std::move(lines));
    } catch (const BadGeometry&) {
        return nullptr;
    } catch (const UnsupportedContent& unsupported) {
        refusal = unsupported.key;
        return nullptr;
    }
}
