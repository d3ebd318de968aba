#!/usr/bin/env bash
# Installs what is missing, builds the optimised build and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/install-deps.sh
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
