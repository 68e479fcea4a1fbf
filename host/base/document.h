#pragma once

#include "host/draw/shape.h"
#include "platform/window.h"

#include <functional>

class CBaseFrame;

class CBaseView : public CWnd {
public:
    explicit CBaseView(std::function<void()> redraw = {}) : m_redraw(std::move(redraw)) {}

    void Invalidate();

private:
    std::function<void()> m_redraw;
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
    static constexpr int kPenCount = 256;

    explicit CBaseDoc(CString id = {}, int docNo = -1, std::function<void()> redraw = {});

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

private:
    CString m_id;
    int m_docNo;
    CBaseView m_view;
    bool m_changing = false;  // the view waits for the end of the change
    std::vector<std::unique_ptr<CUND_Delete>> m_undoSteps;
};

std::vector<tagPenPar> DefaultPens();

// UI thread only. A document that is opened becomes the active one, and goes to the first device unless it
// has one. A file that is open already is not read again.
class CDocTemplate {
public:
    explicit CDocTemplate(CBaseFrame& frame) : m_frame(frame) {}

    void CloseAllDocuments(bool endSession);
    CBaseDoc* OpenDocumentFile(const CString& path, bool makeVisible);  // null when it does not load

    const CString& LastError() const { return m_error; }  // why the last file did not load

private:
    CBaseFrame& m_frame;
    int m_nextDocNo = 0;
    CString m_error;
};
