#!/usr/bin/env bash
# The members of the host's records are the module's: libTarnExts.so defines each of them, and the host's
# library defines none, so that a real host, which has none of them, finds them all in the module.
#   records_exports.sh MODULE HOST
set -euo pipefail
module=$1 host=$2

members=(
    'SHAPE_FILLER_PARAM::SHAPE_FILLER_PARAM()'
    'SHAPE_FILLER_PARAM::SHAPE_FILLER_PARAM(SHAPE_FILLER_PARAM const&)'
    'SHAPE_FILLER_PARAM::operator=(SHAPE_FILLER_PARAM const&)'
    'SHAPE_FILLER_PARAM::Copy(SHAPE_FILLER_PARAM const&)'
    'SHAPE_FILLER_PARAM::AddAllProp(bool, bool)'
    'FILLED_PARS::FILLED_PARS()'
    'FILLED_PARS::FILLED_PARS(FILLED_PARS const&)'
    'FILLED_PARS::Copy(FILLED_PARS const&)'
    'FILLED_PARS::AddAllProp(bool, bool)'
    'ARRAY_PAR_RECT::ARRAY_PAR_RECT()'
    'ARRAY_PAR_RECT::operator=(ARRAY_PAR_RECT const&)'
    'ARRAY_PAR_RECT::AddAllProp(bool, bool)'
    'ARRAY_PAR_CIRCLE::AddAllProp(bool, bool)'
    'ARRAY_PAR::AddAllProp(bool, bool)'
    'SCREW_PAR::AddAllProp(bool, bool)'
    'FONTSCHAR::AddAllProp(bool, bool)'
    'CloneFontsChar(FONTSCHAR const&)'
    'SPLITRULE::Copy(SPLITRULE const&)'
    'SPLITRULE::Equal(SPLITRULE) const'
    'SPLITRULE::AddAllProp(bool, bool)'
    'tagVarAdv::Copy(tagVarAdv const&)'
    'tagVarAdv::Equal(tagVarAdv const&) const'
    'tagVarAdv::AddAllProp(bool, bool)'
    'CODEBAR_PAR::UpdatePropsValue()'
    'CBaseShape::UpdatePropsValue()'
    'CDelayedTimer::SetParam(int)'
    'CEncoderDistance::SetParam(float)'
    'CCfgAxit::CCfgAxit()'
    'CTarnDrawParam::Instance()'
    'CDataMarker::GetAdaptor()'
    'CDataMarker::SetStopMark(bool)'
    'CDataMarker::SetProxyMarker(CProxyMarker*)'
    'PenParsInfo::GetType() const'
    'PenParsInfo::SetType(PenParType const&)'
    'PenParsInfo::GetLabelName(PenParType const&, CLang*)'
    'PenParsInfo::GetDescription(CLang*) const'
    'PenParsInfo::GetValue(tagPenPar const&, int) const'
    'CCountMultiFileHW::CCountMultiFileHW()'
    'CCountMultiFileHW::Init()'
    'CCountMultiFileHW::GetTotalCmdCount() const'
    'CCountMultiFileHW::GetFileCmdOffsetCount(unsigned int) const'
)

# "ADDRESS TYPE NAME", one line a symbol; the names alone, of those in the text section.
defined() { nm -C --defined-only "$1" | sed -n 's/^[0-9a-f]* [TW] //p' | sort -u; }
module_names=$(defined "$module")
host_names=$(defined "$host")

failed=0
for member in "${members[@]}"; do
    if ! grep -qxF -- "$member" <<<"$module_names"; then
        echo "the module does not define $member"
        failed=1
    fi
done
# Nothing of the records' own, not even what the compiler writes out of its own accord.
records='^(SHAPE_FILLER_PARAM|FILLED_PARS|ARRAY_PAR(_RECT|_CIRCLE)?|SCREW_PAR|FONTSCHAR|SPLITRULE|tagVarAdv|CODEBAR_PAR|CTarnDrawParam|PenParsInfo|CCountMultiFileHW)::'
if grep -E -- "$records" <<<"$host_names"; then
    echo "the host defines these members of the records"
    failed=1
fi
for member in "${members[@]}"; do
    if grep -qxF -- "$member" <<<"$host_names"; then
        echo "the host defines $member"
        failed=1
    fi
done
exit $failed
