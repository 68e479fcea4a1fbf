#pragma once

#include "host/draw/shape.h"
#include "platform/window.h"

class CBaseView : public CWnd {
public:
    void Invalidate();
};

// A list of shapes that keeps them alive, as a document or an undo step does.
using ShapeList = std::vector<std::shared_ptr<CBaseShape>>;

// The undo step for a change that replaced one shape list by another.
struct CUND_Delete {
    ShapeList before, after;
};

// UI thread only.
class CBaseDoc {
public:
    const CString& GetDocId() const;  // the full path of its file
    CString GetTitle() const;         // the file's name
    int GetDocNo() const;             // -1 while it has none
    CBaseView* GetDocView();

    Shapes GetShapes() const;
    Shapes GetSelShapes() const;
    void GetShapesExtent(RectF& extent, bool selectedOnly) const;
    void GetSelShapesExtent(RectF& extent) const;

    // Non-zero when a run has changed what the document shows, and the value to refresh it with.
    int QueryAfterMark() const;
    int GetAfterMarkData() const;

    void BackupShapeList(ShapeList& copy) const;
    void BeginShapeChange();
    void DeleteSelShapeAll();  // empties the selection
    void OnShapeAdded(CBaseShape* shape);
    void EndShapeChange();
    void AddUndo(std::unique_ptr<CUND_Delete> step);
    bool Undo();

    ShapeList m_shapes;
    std::vector<tagPenPar> m_vecPens;
};

class CDocTemplate {
public:
    void CloseAllDocuments(bool endSession);
    CBaseDoc* OpenDocumentFile(const CString& path, bool makeVisible);  // null when it does not load
};
