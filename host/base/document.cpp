#include "host/base/document.h"

#include "host/base/drawing_file.h"
#include "host/base/frame.h"
#include "host/draw/fonts.h"
#include "platform/files.h"

#include <algorithm>

namespace {

constexpr Color kPenColors[] = {{0, 0, 0},     {0, 0, 255},   {220, 0, 0},   {0, 150, 0},
                                {200, 0, 200}, {230, 140, 0}, {0, 160, 170}, {120, 120, 120}};

CString FullPath(const CString& path)
{
    std::error_code ignored;
    return FromNativePath(std::filesystem::absolute(ToNativePath(path), ignored).lexically_normal());
}

}  // namespace

std::vector<tagPenPar> DefaultPens()
{
    std::vector<tagPenPar> pens(CBaseDoc::kPenCount);
    for (size_t i = 0; i < pens.size(); ++i)
        pens[i].color = kPenColors[i % std::size(kPenColors)];
    return pens;
}

void CBaseView::Invalidate()
{
    if (m_redraw)
        m_redraw();
}

CBaseDoc::CBaseDoc(CString id, int docNo, std::function<void()> redraw)
    : m_vecPens(DefaultPens()), m_id(std::move(id)), m_docNo(docNo), m_view(std::move(redraw))
{
}

const CString& CBaseDoc::GetDocId() const
{
    return m_id;
}

CString CBaseDoc::GetTitle() const
{
    return m_id.substr(m_id.find_last_of(kPathSeparators) + 1);
}

int CBaseDoc::GetDocNo() const
{
    return m_docNo;
}

CBaseView* CBaseDoc::GetDocView()
{
    return &m_view;
}

Shapes CBaseDoc::GetShapes() const
{
    Shapes shapes;
    for (const auto& shape : m_shapes)
        shapes.push_back(shape.get());
    return shapes;
}

Shapes CBaseDoc::GetSelShapes() const
{
    Shapes shapes = GetShapes();
    std::erase_if(shapes, [](const CBaseShape* shape) { return !shape->IsSelected(); });
    return shapes;
}

void CBaseDoc::GetShapesExtent(RectF& extent, bool selectedOnly) const
{
    extent = ShapesExtent(selectedOnly ? GetSelShapes() : GetShapes());
}

void CBaseDoc::GetSelShapesExtent(RectF& extent) const
{
    GetShapesExtent(extent, true);
}

int CBaseDoc::QueryAfterMark() const
{
    return std::ranges::any_of(m_shapes, [](const auto& shape) {
        const auto* text = dynamic_cast<const CFonts*>(shape.get());
        return text && text->m_bVariable;
    });
}

int CBaseDoc::GetAfterMarkData() const
{
    return m_docNo;
}

void CBaseDoc::BackupShapeList(ShapeList& copy) const
{
    copy = m_shapes;
}

void CBaseDoc::BeginShapeChange()
{
    m_changing = true;
}

void CBaseDoc::DeleteSelShapeAll()
{
    for (const auto& shape : m_shapes)
        shape->m_bSelected = false;
}

void CBaseDoc::OnShapeAdded(CBaseShape*)
{
    if (!m_changing)
        m_view.Invalidate();
}

void CBaseDoc::EndShapeChange()
{
    m_changing = false;
    m_view.Invalidate();
}

void CBaseDoc::AddUndo(std::unique_ptr<CUND_Delete> step)
{
    m_undoSteps.push_back(std::move(step));
}

bool CBaseDoc::Undo()
{
    if (m_undoSteps.empty())
        return false;
    m_shapes = std::move(m_undoSteps.back()->before);
    m_undoSteps.pop_back();
    m_view.Invalidate();
    return true;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    for (const auto& doc : m_frame.m_docs)
        m_frame.m_pMarkMgr->ForgetDoc(doc->GetDocId());
    m_frame.m_docs.clear();
    m_frame.Activate(nullptr);
}

CBaseDoc* CDocTemplate::OpenDocumentFile(const CString& path, bool)
{
    const CString id = FullPath(path);
    auto& docs = m_frame.m_docs;
    auto found = std::ranges::find(docs, id, &CBaseDoc::GetDocId);
    if (found == docs.end()) {
        auto shapes = LoadDrawing(id, m_error);
        if (!shapes)
            return nullptr;
        auto doc = std::make_unique<CBaseDoc>(id, m_nextDocNo++, [&frame = m_frame] { frame.Redraw(); });
        doc->m_shapes = std::move(*shapes);
        found = docs.insert(docs.end(), std::move(doc));
    }

    CBaseMarkMgr& manager = *m_frame.m_pMarkMgr;
    if (manager.GetDocAssocIndex(id) < 0)
        manager.AssocDocToDev(id, manager.GetDevNoByDocId({}));
    m_frame.Activate(found->get());
    return found->get();
}
