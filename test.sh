#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: first the whole suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer and the fuzz corpora replayed by the
# libFuzzer targets, then the suite of the normal build, which ./run.sh runs too.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
talvira_install
scripts/sanitize.sh
talvira_build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
