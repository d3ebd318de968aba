#!/usr/bin/env bash
# Installs what is missing, builds the host and starts the demo hall headless, logging to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default
exec build/default/app/thistlecombe --demo "$@"
