/*
 * Ties the fields of a tick condition to their stored names and writes tick values as text. One
 * table of fields serves both the template and the ruler file, which differ in key names and in
 * defaults, and other code can walk it through ConditionFields. FormatValue stands apart and uses
 * just the digit settings of the condition.
 */
#include "ruler/condition.h"

#include "common/numbers.h"

namespace {

using Cond = tagSupRulerTickCont;

// A field needs a row here to be loaded and saved, and a float also to be tested by
// RequireFiniteFields. The two names of a row can differ in more than case, as TICKHWLOCK and
// TextHWLock do, so neither can be derived from the other.
constexpr ConditionField kFields[] = {
    {L"TYPE", L"Type", &Cond::TYPE},
    {L"FONTNAME", L"TextFontName", &Cond::FONTNAME},
    {L"TEXTHEIGHT", L"TextHeight", &Cond::TEXTHEIGHT},
    {L"TEXTWIDTH", L"TextWidth", &Cond::TEXTWIDTH},
    {L"TEXTSPACE", L"TextSpace", &Cond::TEXTSPACE},
    {L"TEXTANGLE", L"TextAngle", &Cond::TEXTANGLE},
    {L"TEXTALIGN", L"TextAlign", &Cond::TEXTALIGN},
    {L"TICKPEN", L"IdxTickPen", &Cond::TICKPEN},
    {L"TICKACCOUNT", L"TickAccount", &Cond::TICKACCOUNT},
    {L"TICKPOSSTART", L"TickPosStart", &Cond::TICKPOSSTART},
    {L"TICKPOSINC", L"TickPosInc", &Cond::TICKPOSINC},
    {L"TICKLINEWIDTH", L"TickLineWidth", &Cond::TICKLINEWIDTH},
    {L"TICKVALUESTART", L"TickValueStart", &Cond::TICKVALUESTART},
    {L"TICKVALUEINC", L"TickValueInc", &Cond::TICKVALUEINC},
    {L"TICKVALUELENINT", L"TickValueLenInt", &Cond::TICKVALUELENINT},
    {L"TICKVALUELENDEC", L"TickValueLenDec", &Cond::TICKVALUELENDEC},
    {L"TICKPNTSTARTX", L"TickPntStartX", &Cond::TICKPNTSTARTX},
    {L"TICKPNTSTARTY", L"TickPntStartY", &Cond::TICKPNTSTARTY},
    {L"TICKPNTENDX", L"TickPntEndX", &Cond::TICKPNTENDX},
    {L"TICKPNTENDY", L"TickPntEndY", &Cond::TICKPNTENDY},
    {L"TICKTEXT", L"TickText", &Cond::TICKTEXT},
    {L"TICKVFILESCALEX", L"TickVFileScaleX", &Cond::TICKVFILESCALEX},
    {L"TICKVFILESCALEY", L"TickVFileScaleY", &Cond::TICKVFILESCALEY},
    {L"TICKVFILEANGLE", L"TickVFileAngle", &Cond::TICKVFILEANGLE},
    {L"TICKVFILENAME", L"TickVFileName", &Cond::TICKVFILENAME},
    {L"TICKHWLOCK", L"TextHWLock", &Cond::TICKHWLOCK},
    {L"TICKZNZ", L"TickZNZ", &Cond::TICKZNZ},
    {L"TICKPADZERO", L"TickPadZero", &Cond::TICKPADZERO},
    {L"ENABLEFILL", L"EnableFill", &Cond::ENABLEFILL},
    {L"ENABLEFILLOUTLINE", L"EnableFillOutline", &Cond::ENABLEFILLOUTLINE},
    {L"ENABLEFILLOBJOVERALL", L"EnableFillObjOverall", &Cond::ENABLEFILLOBJOVERALL},
    {L"ENABLEFILLAROUND", L"EnableFillAround", &Cond::ENABLEFILLAROUND},
    {L"FILLMODEL", L"FillModel", &Cond::FILLMODEL},
    {L"FILLPEN", L"IdxFillPen", &Cond::FILLPEN},
    {L"FILLLINESPACE", L"FillLineSpace", &Cond::FILLLINESPACE},
    {L"FILLMARGIN", L"FillMargin", &Cond::FILLMARGIN},
    {L"FILLANGLE", L"FillAngle", &Cond::FILLANGLE},
};

// What a ruler file means by a key that it lacks.
Cond FileDefaults()
{
    // Starts from the defaults of the type, so fields not named below have the same default in a
    // file as in a template.
    Cond cond;
    cond.FONTNAME = L"Arial";
    cond.TEXTHEIGHT = 2;
    cond.TEXTWIDTH = 1;
    cond.TEXTALIGN = CFonts::ALIGN_LEFT;
    cond.TICKLINEWIDTH = 1;
    cond.TICKPNTSTARTY = 5;
    return cond;
}

// The visit is needed because the members differ in type: the lambda is built once for each type
// the variant can hold, and the value and its default come from the same member.
Setting Bind(const ConditionField& field, const CString& key, Cond& cond, const Cond& defaults)
{
    return std::visit([&](auto member) { return Setting(key, cond.*member, defaults.*member); },
                      field.member);
}

}  // namespace

std::span<const ConditionField> ConditionFields()
{
    return kFields;
}

SettingsTable tagSupRulerTickCont::TemplateKeys()
{
    // Plain defaults, unlike the ones for files: a missing key can therefore mean something else
    // in a template.
    const Cond defaults;
    SettingsTable table;
    for (const ConditionField& field : kFields)
        table.push_back(Bind(field, field.templateKey, *this, defaults));
    return table;
}

SettingsTable tagSupRulerTickCont::FileKeys(int index)
{
    const Cond defaults = FileDefaults();
    SettingsTable table;
    for (const ConditionField& field : kFields) {
        // The index keeps the conditions of one file apart: for index 2 the key is COND2_ followed
        // by the field's file key.
        const CString key = Format(L"COND%d_%s", index, field.fileKey);
        // The right side wraps the member pointer in the same variant type, so the two are equal
        // only for the TEXTALIGN row. That integer is kept as a float in ruler files, while
        // templates bind it like the other fields.
        const bool storedAsFloat = field.member == decltype(field.member)(&Cond::TEXTALIGN);
        table.push_back(storedAsFloat ? Setting::IntAsFloat(key, TEXTALIGN, defaults.TEXTALIGN)
                                      : Bind(field, key, *this, defaults));
    }
    return table;
}

CString FormatValue(const tagSupRulerTickCont& cond, unsigned tick)
{
    const double value = cond.Value(tick);
    // With TICKZNZ set, whole values lose their decimals: for 2 decimals, 12 gives 12 but 12.5
    // still gives 12.50.
    const int decimals = cond.TICKZNZ && value == TruncateToInt(value) ? 0 : cond.TICKVALUELENDEC;
    // The inner call builds the format, such as %.2f for 2 decimals, and the outer one applies it
    // to the value.
    CString text = Format(Format(L"%%.%df", decimals), value);

    // A minus sign takes the place of one digit.
    const int places = static_cast<int>(std::min(text.rfind(L'.'), text.size()));
    // Without a decimal point the search finds nothing and the whole length counts. For 4 places,
    // -5.5 has 2 before the point, so two zeros go in after the sign and give -005.5. A number
    // that is already long enough stays as it is.
    if (cond.TICKPADZERO && places < cond.TICKVALUELENINT)
        text.insert(text.starts_with(L'-') ? 1 : 0, cond.TICKVALUELENINT - places, L'0');
    return text;
}
