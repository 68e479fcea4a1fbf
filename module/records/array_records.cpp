/*
 * Registers the fields of the array records as named properties for ZorBase. ARRAY_PAR contains a
 * rectangular and a circular record and adds each as a single property, after its own type and
 * serial flag.
 */
#include "host/draw/array_records.h"

// The names and their order are the stored format.

ARRAY_PAR_RECT::ARRAY_PAR_RECT() = default;
ARRAY_PAR_RECT::ARRAY_PAR_RECT(const ARRAY_PAR_RECT&) = default;
ARRAY_PAR_RECT& ARRAY_PAR_RECT::operator=(const ARRAY_PAR_RECT&) = default;

void ARRAY_PAR_RECT::AddAllProp(bool storing, bool hostFlag)
{
    ZorBase::AddAllProp(storing, hostFlag);
    // The stored name is a literal of its own, so a member can be renamed without touching the
    // format as long as the string stays.
    AddProp("ARRAY_PAR_RECT_bEnabled", &bEnabled);
    AddProp("ARRAY_PAR_RECT_iDirection", &iDirection);
    AddProp("ARRAY_PAR_RECT_iPathType", &iPathType);
    AddProp("ARRAY_PAR_RECT_nCountX", &nCountX);
    AddProp("ARRAY_PAR_RECT_nCountY", &nCountY);
    AddProp("ARRAY_PAR_RECT_fDistenceX", &fDistenceX);
    AddProp("ARRAY_PAR_RECT_fDistenceY", &fDistenceY);
    AddProp("ARRAY_PAR_RECT_iDirectionBase", &iDirectionBase);
}

void ARRAY_PAR_CIRCLE::AddAllProp(bool storing, bool hostFlag)
{
    ZorBase::AddAllProp(storing, hostFlag);
    AddProp("ARRAY_PAR_CIRCLE_iDirection", &iDirection);
    AddProp("ARRAY_PAR_CIRCLE_nCount", &nCount);
    AddProp("ARRAY_PAR_CIRCLE_fRadis", &fRadis);
    AddProp("ARRAY_PAR_CIRCLE_fStartAngle", &fStartAngle);
    AddProp("ARRAY_PAR_CIRCLE_fSweepAngle", &fSweepAngle);
    AddProp("ARRAY_PAR_CIRCLE_iRotateType", &iRotateType);
}

void ARRAY_PAR::AddAllProp(bool storing, bool hostFlag)
{
    ZorBase::AddAllProp(storing, hostFlag);
    // This name does not follow the member's, and has to stay exactly as spelled.
    AddProp("ARRAY_PAR_AYYAYTYPE", &iArrayType);
    AddProp("ARRAY_PAR_CHKNOCHANGESN", &bNoChangeSerial);
    AddProp("ARRAY_PAR_RECT", &rect);
    AddProp("ARRAY_PAR_CIRCLE", &circle);
}
