#pragma once

#include "frame/canvas_view.h"
#include "host/base/document.h"
#include "rotary/extended/cut_lines.h"

#include <mutex>

class CPicture;

// Shows a document with the cut lines of one direction, and lets the mouse edit them. The outlines are
// fetched once and drawn once for each view; the lines are laid over a copy of that picture. Points are in
// the dialog's coordinates. UI thread only.
class CutLinePreview {
public:
    // It follows the dialog's own lines and direction.
    CutLinePreview(CCanvas canvas, CutLines& lines, const int& axisDir);

    // Show fits the document whole into the canvas; Renew, after its shapes have changed, keeps the view.
    void Show(const CBaseDoc* doc, const std::vector<tagPenPar>& pens);
    void Renew(const CBaseDoc* doc, const std::vector<tagPenPar>& pens);
    void Draw();
    void Fit();
    CanvasView& View() { return m_view; }

    void ZoomAt(CPoint point, bool in);
    void AddLine(CPoint point);
    void PickLine(CPoint point);
    void DropLine(CPoint point);
    void DeleteLine(CPoint point);
    void MoveMouse(CPoint point);

private:
    // One shape: a picture, or outlines.
    struct Figure {
        const CPicture* picture = nullptr;
        std::vector<tagPathData> outlines;
    };
    // All that the picture of the shapes depends on, besides the shapes.
    struct Viewpoint {
        float scale = 0;
        int panX = 0, panY = 0, width = 0, height = 0;
        bool operator==(const Viewpoint&) const = default;
    };

    void Take(const CBaseDoc* doc, const std::vector<tagPenPar>& pens);
    std::vector<tagPOINTF>& Lines() const { return m_lines[CutLineSet(m_axisDir)]; }
    int LineAt(CPoint point) const;  // -1: none
    void DrawShapes(Graphics& graphics) const;
    void DrawPicture(Graphics& graphics, const CPicture& picture) const;
    void DrawCutLines(Graphics& graphics, CSize size) const;

    static inline std::mutex m_mtxDraw;  // one preview draws at a time

    CanvasView m_view;
    CutLines& m_lines;
    const int& m_axisDir;
    int m_nSelLine = -1;  // the line that is being dragged

    std::optional<RectF> m_extent;  // none without a document
    std::vector<Figure> m_figures;
    std::vector<tagPenPar> m_pens;
    Bitmap m_backdrop;
    std::optional<Viewpoint> m_backdropViewpoint;
};
