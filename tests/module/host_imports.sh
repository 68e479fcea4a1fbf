#!/usr/bin/env bash
# Members of the stand-in host that a real host does not offer: the module must do without them.
#   host_imports.sh MODULE
set -euo pipefail
module=$1

# A run's end is read from its state code, not from the stand-in's own running flag.
unoffered=(
    'CBaseMarkMgr::IsMarking('
)

imports=$(nm -DC --undefined-only "$module")
failed=0
for member in "${unoffered[@]}"; do
    if grep -qF -- "$member" <<<"$imports"; then
        echo "the module imports $member"
        failed=1
    fi
done
exit $failed
