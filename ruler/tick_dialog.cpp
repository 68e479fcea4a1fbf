/*
 * Runs the dialog in which the ticks of one ruler condition are edited. The constructor ties the
 * controls to handlers, OnInitDialog fills the lists and shows the values, and DoDataExchange
 * carries the fields in both directions. Handlers write straight into the condition and then
 * refresh the pictures or the enabled state that depends on it. Alignment, the size lock and the
 * fill pattern have no entry in DoDataExchange; their buttons and ShowPictures look after them.
 * OnOK closes the dialog once the values have been read and accepted.
 */
#include "ruler/tick_dialog.h"

#include "frame/canvas_view.h"
#include "frame/checks.h"
#include "host/base/frame.h"
#include "host/base/lang.h"
#include "host/panes/color_combo_box.h"
#include "platform/files.h"
#include "ruler/checks.h"

namespace {

using enum CDlgSupRulerTick::Control;

constexpr int kTemplateId = 504;
constexpr int kLockedPicture = 520, kUnlockedPicture = 521;
// The pictures follow one another by FILLMODEL, so patterns 0 to 4 use 10002 to 10006.
constexpr int kFirstPatternPicture = 10002, kPatternCount = 5;

struct AlignButton {
    int align, id, chosenPicture, plainPicture;
};
constexpr AlignButton kAlignButtons[] = {
    {CFonts::ALIGN_LEFT, kAlignLeft, 20011, 20010},
    {CFonts::ALIGN_CENTER, kAlignCenter, 20014, 20012},
    {CFonts::ALIGN_RIGHT, kAlignRight, 20016, 20015},
};

constexpr wchar_t kVectorFilter[] =
    L"All vector Files (*.plt;*.svg;*.dxf;*.ai;*.cs;*.gbr;*.gbx;*.274x;*.di;*.gbl;*.gbo;*.gbs;*.gko;*.gtl;"
    L"*.gto;*.gts)|"
    L"*.plt;*.svg;*.dxf;*.ai;*.cs;*.gbr;*.gbx;*.274x;*.di;*.gbl;*.gbo;*.gbs;*.gko;*.gtl;*.gto;*.gts|"
    L"DXF file(*.dxf)|*.dxf|AI file(*.ai)|*.ai|HPGL files(*.plt)|*.plt|"
    L"Gerber files(*.cs,*.gbr,*.gbx,*.274x,*.di,*.gbl,*.gbo,*.gbs,*.gko,*.gtl,*.gto,*.gts)|"
    L"*.cs;*.gbr;*.gbx;*.274x;*.di;*.gbl;*.gbo;*.gbs;*.gko;*.gtl;*.gto;*.gts|Svg files|*.svg||";

// While the list offers no such pen, the condition keeps its own.
void DDX_Pen(CDataExchange* dx, int id, int& pen)
{
    // The exchange works on a copy, since a list without a selection reports a negative index. Pen
    // 12 in a list of 8 entries thus remains 12.
    int chosen = pen;
    DDX_CBIndex(dx, id, chosen);
    if (chosen >= 0)
        pen = chosen;
}

}  // namespace

CDlgSupRulerTick::CDlgSupRulerTick(tagSupRulerTickCont* cond, CWnd*)
    : CRulerSubDialog(kTemplateId), m_cond(*cond)
{
    // The loops hand align and field to the lambdas by value, because the handlers run long after
    // the loop variables are gone.
    for (int radio : {kLine, kValue, kText, kVectorFile})
        MapClick(radio, [this] { OnBnClickedType(); });
    for (const AlignButton& button : kAlignButtons)
        MapClick(button.id, [this, align = button.align] { OnBnClickedAlign(align); });
    for (int field : {kHeight, kWidth})
        MapControl(field, EN_KILLFOCUS, [this, field] { OnEnKillfocusSize(field); });
    MapClick(kLock, [this] { OnBnClickedLock(); });
    MapClick(kFill, [this] { OnBnClickedFill(); });
    MapClick(kFillPattern, [this] { OnBnClickedFillPattern(); });
    MapClick(kBrowse, [this] { OnBnClickedBrowse(); });
}

// The pen lists need their entries before UpdateData selects one by index. The font list is filled
// afterwards and selects its own entry.
bool CDlgSupRulerTick::OnInitDialog()
{
    TranslateCaptions(Tr);
    FillPenLists();
    UpdateData(false);
    FillFontList();
    // A negative pattern becomes 0, as ShowPictures checks the upper bound alone. This changes the
    // condition as soon as the dialog opens.
    m_cond.FILLMODEL = std::max(m_cond.FILLMODEL, 0);
    ShowPictures();
    EnableControls();
    return true;
}

void CDlgSupRulerTick::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, {kLine, kValue, kText, kVectorFile}, m_cond.TYPE);
    DDX_Check(dx, kFill, m_cond.ENABLEFILL);
    DDX_Check(dx, kFillOutline, m_cond.ENABLEFILLOUTLINE);
    DDX_Check(dx, kFillAsWhole, m_cond.ENABLEFILLOBJOVERALL);
    DDX_Check(dx, kFillAround, m_cond.ENABLEFILLAROUND);
    DDX_Check(dx, kWholeNumbers, m_cond.TICKZNZ);
    DDX_Check(dx, kPadZero, m_cond.TICKPADZERO);
    DDX_CBString(dx, kFont, m_cond.FONTNAME);
    DDXEx_Text(dx, kHeight, m_cond.TEXTHEIGHT, L"%.3f");
    DDXEx_Text(dx, kWidth, m_cond.TEXTWIDTH, L"%.3f");
    DDXEx_Text(dx, kCharSpace, m_cond.TEXTSPACE, L"%.3f");
    // Saving reads back the digits shown, so an angle of 12.3456 becomes 12.35 on the first
    // successful read. The same holds for the other formatted fields at their own precision.
    DDXEx_Text(dx, kTextAngle, m_cond.TEXTANGLE, L"%.2f");
    DDXEx_Text(dx, kFillSpace, m_cond.FILLLINESPACE, L"%.6f");
    DDXEx_Text(dx, kFillMargin, m_cond.FILLMARGIN, L"%.3f");
    DDXEx_Text(dx, kFillAngle, m_cond.FILLANGLE, L"%.3f");
    DDX_Text(dx, kCount, m_cond.TICKACCOUNT);
    DDXEx_Text(dx, kPosStart, m_cond.TICKPOSSTART, L"%.6f");
    DDXEx_Text(dx, kPosInc, m_cond.TICKPOSINC, L"%.6f");
    DDXEx_Text(dx, kLineWidth, m_cond.TICKLINEWIDTH, L"%.3f");
    DDXEx_Text(dx, kValueStart, m_cond.TICKVALUESTART, L"%.6f");
    DDXEx_Text(dx, kValueInc, m_cond.TICKVALUEINC, L"%.6f");
    DDX_Text(dx, kDecimals, m_cond.TICKVALUELENDEC);
    DDX_Text(dx, kDigits, m_cond.TICKVALUELENINT);
    DDXEx_Text(dx, kStartX, m_cond.TICKPNTSTARTX, L"%.6f");
    DDXEx_Text(dx, kStartY, m_cond.TICKPNTSTARTY, L"%.6f");
    DDXEx_Text(dx, kEndX, m_cond.TICKPNTENDX, L"%.6f");
    DDXEx_Text(dx, kEndY, m_cond.TICKPNTENDY, L"%.6f");
    DDX_Text(dx, kContent, m_cond.TICKTEXT);
    DDX_Text(dx, kFileName, m_cond.TICKVFILENAME);
    DDXEx_Text(dx, kScaleX, m_cond.TICKVFILESCALEX, L"%.2f");
    DDXEx_Text(dx, kScaleY, m_cond.TICKVFILESCALEY, L"%.2f");
    DDXEx_Text(dx, kFileAngle, m_cond.TICKVFILEANGLE, L"%.2f");
    DDX_Pen(dx, kPen, m_cond.TICKPEN);
    DDX_Pen(dx, kFillPen, m_cond.FILLPEN);
}

// The dialog stays open when a field cannot be read, when the condition is refused, or when the
// vector file is missing.
void CDlgSupRulerTick::OnOK()
{
    if (!UpdateData(true) || !RequireCondition(m_cond))
        return;
    // The file name matters for vector ticks alone; a leftover name in a condition of another type
    // does not hold up closing.
    if (m_cond.TYPE == TICK_VECTOR_FILE && !FileExists(m_cond.TICKVFILENAME))
        MessageBoxW(Format(Tr(L"IDS_FILE_NOTEXIST"), m_cond.TICKVFILENAME));
    else
        EndDialog(IDOK);
}

// Reads the whole dialog to learn the type, so the controls keep their state while some field
// holds no valid number.
void CDlgSupRulerTick::OnBnClickedType()
{
    if (UpdateData(true))
        EnableControls();
}

void CDlgSupRulerTick::OnBnClickedAlign(int align)
{
    m_cond.TEXTALIGN = align;
    ShowPictures();
}

void CDlgSupRulerTick::OnBnClickedLock()
{
    // Switching the lock on leaves both sizes as they are; they are matched the next time the
    // height or width field loses the focus.
    m_cond.TICKHWLOCK = !m_cond.TICKHWLOCK;
    ShowPictures();
}

void CDlgSupRulerTick::OnBnClickedFill()
{
    // Asks the check box alone instead of reading all the fields, so it works even while another
    // field holds something unreadable.
    m_cond.ENABLEFILL = GetDlgItem(kFill).GetCheck();
    EnableControls();
}

void CDlgSupRulerTick::OnBnClickedFillPattern()
{
    // Steps through 0, 1, 2, 3, 4 and back to 0. A stored 7 goes on to 3, and the inner remainder
    // keeps the addition from overflowing for very large values.
    m_cond.FILLMODEL = (m_cond.FILLMODEL % kPatternCount + 1) % kPatternCount;
    ShowPictures();
}

// Only its own field is refreshed, so what has been typed into the others stays.
void CDlgSupRulerTick::OnBnClickedBrowse()
{
    // Cancelling the file dialog gives no path, and the old name stays.
    if (const auto path = CFileDialog{CFileDialog::Open, kVectorFilter}.DoModal()) {
        m_cond.TICKVFILENAME = *path;
        GetDlgItem(kFileName).SetWindowText(*path);
    }
}

// While the lock is on, the field just left leads: height 5 sets width 2.5, and width 3 sets
// height 6. Leaving a field is enough, even if nothing was typed in it.
void CDlgSupRulerTick::OnEnKillfocusSize(int field)
{
    if (!UpdateData(true) || !m_cond.TICKHWLOCK)
        return;
    if (field == kHeight)
        m_cond.TEXTWIDTH = m_cond.TEXTHEIGHT * 0.5f;
    else
        m_cond.TEXTHEIGHT = m_cond.TEXTWIDTH * 2;
    // Writes all the fields again, not just the other size, so the rest also appear in their own
    // formats.
    UpdateData(false);
}

void CDlgSupRulerTick::FillPenLists()
{
    const CBaseDoc* doc = dynamic_cast<CBaseFrame&>(*AfxGetMainWnd()).GetActiveDoc();
    // Without an open document the lists stay empty, and DDX_Pen then leaves the condition's pens
    // alone.
    if (!doc) {
        Refuse(L"IDC_OPEN_ONE_DOC");
        return;
    }
    const std::vector<tagPenPar>& pens = doc->m_vecPens;
    // Entries go in by pen number, because DDX_Pen takes an entry's index in the list for the pen
    // itself.
    for (int list : {kPen, kFillPen})
        for (int i = 0; i < std::ssize(pens); ++i)
            CColorComboBox(*this, list).AddItem(Format(L"%d[%s]", i, pens[i].strName), PenColor(pens, i));
}

void CDlgSupRulerTick::FillFontList()
{
    // A face may come once for each of its character sets.
    std::vector<CString> faces = EnumFontFamilies();
    // Only neighbouring duplicates are dropped here, so this relies on equal faces coming one
    // after another.
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());

    const CComboBox list(*this, kFont);
    for (const CString& face : faces)
        list.AddString(face);
    // When the font is not in the list, nothing is selected here and the condition's name is not
    // changed.
    if (const int index = list.FindString(m_cond.FONTNAME); index >= 0)
        list.SetCurSel(index);
}

void CDlgSupRulerTick::ShowPictures()
{
    for (const AlignButton& button : kAlignButtons)
        GetDlgItem(button.id).SetImage(button.align == m_cond.TEXTALIGN ? button.chosenPicture
                                                                        : button.plainPicture);
    GetDlgItem(kLock).SetImage(m_cond.TICKHWLOCK ? kLockedPicture : kUnlockedPicture);
    // A pattern of 5 or more has no picture, so the button keeps the one it had. Pattern 2 shows
    // picture 10004.
    if (m_cond.FILLMODEL < kPatternCount)
        GetDlgItem(kFillPattern).SetImage(kFirstPatternPicture + m_cond.FILLMODEL);
}

// Greys out what the type and the fill switch do not use. Disabled fields still take part in
// DoDataExchange, so their values survive a change of type and must stay readable as numbers.
void CDlgSupRulerTick::EnableControls()
{
    Enable({kLineWidth, kEndX, kEndY}, m_cond.TYPE == TICK_LINE);
    Enable({kValueStart, kValueInc, kDecimals, kDigits, kWholeNumbers, kPadZero}, m_cond.TYPE == TICK_VALUE);
    Enable({kContent}, m_cond.TYPE == TICK_TEXT);
    Enable({kFileName, kBrowse, kScaleX, kScaleY, kFileAngle}, m_cond.TYPE == TICK_VECTOR_FILE);
    Enable({kFillPattern, kFillOutline, kFillAsWhole, kFillAround, kFillPen, kFillSpace, kFillMargin,
            kFillAngle},
           m_cond.ENABLEFILL);
}
