#!/usr/bin/env bash
# Installs what is missing, builds the host and runs the demo (scripts/demo.sh): a dev resource server
# and a dev login server on free ports of 127.0.0.1, and the host headless on the real clock as a
# fresh simulated Android phone. The hall is extracted from the package, brought up to date from the
# resource server with progress on the splash view, then its scripts log in, load a screen from a
# bundle and update a game module. Everything goes to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scripts/demo.sh build/default "$work" --interactive --seconds 5 "$@"
