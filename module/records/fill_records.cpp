/*
 * Registers the fields of the fill and screw records as properties, and defines how fill records
 * are copied. FILLED_PARS holds an array of SHAPE_FILLER_PARAM layers and takes their properties
 * into its own list, ahead of its flags. Its copy constructor and assignment both run through
 * Copy, so a new field that is to be copied has to be added there by hand.
 */
#include "host/draw/fill_records.h"

// The names and their order are the stored format. A copy takes the fields and leaves the ZorBase part alone.

SHAPE_FILLER_PARAM::SHAPE_FILLER_PARAM() = default;
SHAPE_FILLER_PARAM::SHAPE_FILLER_PARAM(const SHAPE_FILLER_PARAM&) = default;
SHAPE_FILLER_PARAM::~SHAPE_FILLER_PARAM() = default;
SHAPE_FILLER_PARAM& SHAPE_FILLER_PARAM::operator=(const SHAPE_FILLER_PARAM&) = default;

void SHAPE_FILLER_PARAM::Copy(const SHAPE_FILLER_PARAM& source)
{
    *this = source;
}

void SHAPE_FILLER_PARAM::AddAllProp(bool storing, bool hostFlag)
{
    ZorBase::AddAllProp(storing, hostFlag);
    ZOR_PROP(nFillType);
    ZOR_PROP(nExecuteType);
    ZOR_PROP(nIndex);
    ZOR_PROP(bEnable);
    ZOR_PROP(bRoundInvert);
    ZOR_PROP(fLineSpacing);
    ZOR_PROP(fMargin);
    ZOR_PROP(bWholeConsider);
    ZOR_PROP(bAlongBorder);
    ZOR_PROP(bCrossFill);
    ZOR_PROP(bQuickFill);
    ZOR_PROP(fAngle);
    ZOR_PROP(nFillMarkCount);
    ZOR_PROP(nPenNum);
    ZOR_PROP(cPenColor);
    ZOR_PROP(nCircularCount);
    ZOR_PROP(fCircularGap);
    ZOR_PROP(fInnerSpacing);
    ZOR_PROP(bArrangeEqually);
    ZOR_PROP(fStartPreserve);
    ZOR_PROP(fEndPreserve);
    ZOR_PROP(m_fill_rotate);
    ZOR_PROP(m_fRotateAngle);
    ZOR_PROP(m_fMaxSpacing);
    ZOR_PROP(m_nWidth);
    ZOR_PROP(m_fRateSpacing);
    ZOR_PROP(m_fstrFillGraduallyActualRange);
    ZOR_PROP(m_bEnableFillGradually);
}

FILLED_PARS::FILLED_PARS()
{
    for (int i = 0; i < std::ssize(layers); ++i)
        layers[i].nIndex = i;
    layers[0].bEnable = 1;
}

// Delegating numbers the layers and enables the first; Copy then overwrites both with what the
// source holds.
FILLED_PARS::FILLED_PARS(const FILLED_PARS& source) : FILLED_PARS()
{
    Copy(source);
}

FILLED_PARS::~FILLED_PARS() = default;

FILLED_PARS& FILLED_PARS::operator=(const FILLED_PARS& source)
{
    Copy(source);
    return *this;
}

void FILLED_PARS::Copy(const FILLED_PARS& source)
{
    for (size_t i = 0; i < layers.size(); ++i)
        layers[i].Copy(source.layers[i]);
    bOutLine = source.bOutLine;
    bOutLineFirst = source.bOutLineFirst;
    bKeepSeperate = source.bKeepSeperate;
    // Copied, but not registered in AddAllProp, so it is not among the properties.
    hostInt = source.hostInt;
}

void FILLED_PARS::AddAllProp(bool storing, bool hostFlag)
{
    ZorBase::AddAllProp(storing, hostFlag);
    for (SHAPE_FILLER_PARAM& layer : layers) {
        // The layer registers its fields first, so that AdoptProps has something to take over.
        // Reordering the layers or moving the flags above this loop would change the stored order.
        layer.AddAllProp(storing, hostFlag);
        AdoptProps(layer);
    }
    ZOR_PROP(bOutLine);
    ZOR_PROP(bOutLineFirst);
    ZOR_PROP(bKeepSeperate);
}

void SCREW_PAR::AddAllProp(bool storing, bool)
{
    // Sets the direction itself and does not call ZorBase::AddAllProp as the records above do, so
    // the host flag has no effect here.
    m_bStoring = storing;
    ZOR_PROP(m_nType);
    ZOR_PROP(m_nDir);
    ZOR_PROP(m_fMinRadius);
    ZOR_PROP(m_fMinGap);
    ZOR_PROP(m_fMaxGap);
    ZOR_PROP(m_fGapStep);
    ZOR_PROP(m_nOutCount);
    ZOR_PROP(m_nInCount);
    ZOR_PROP(m_nPenNum);
    ZOR_PROP(m_bEnable);
    ZOR_PROP(m_nLoopCount);
}
