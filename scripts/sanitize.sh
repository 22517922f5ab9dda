#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc, Debug at -O1)
# in build-asan and runs the whole test suite there: any out-of-bounds access, use after
# free, undefined behaviour or leak of our own code fails the run. Leaks that only system
# libraries make (fontconfig, Qt's platform plugins, D-Bus, GLib) are suppressed by
# tests/robustness/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh
talvira_install

talvira_build asan
# The sanitizers' options and the suppressions are in the asan test preset.
ctest --preset asan --parallel "$(nproc)"
