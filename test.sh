#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests.
#   ./test.sh [default|asan|tsan] [ctest options]
set -euo pipefail
cd "$(dirname "$0")"
source cmake/setup.sh

preset=default
if [[ ${1:-} =~ ^(default|asan|tsan)$ ]]; then
    preset=$1
    shift
fi

install_missing_packages
build "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"
