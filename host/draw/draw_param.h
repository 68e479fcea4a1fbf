#pragma once

#include "host/draw/fill_records.h"
#include "host/draw/text_records.h"

// The settings that the host gives to newly drawn shapes.
class CTarnDrawParam {
public:
    static CTarnDrawParam* Instance();  // carried by the module

    FONTS_PAR m_fontsPar;
    CString m_strText;
    FILLED_PARS m_filledPars;
    SCREW_PAR m_screwPar;

private:
    CTarnDrawParam() = default;
};
