#!/usr/bin/env bash
# Installs what building and running need (not the test tools: ./test.sh adds those), builds
# the three programs, and starts the quiz on the bundled map and data.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
talvira_install "${TALVIRA_RUN_PACKAGES[@]}"
talvira_build normal talvira talvira-editor talvira-quizcheck
# Without a screen to show it on, Qt would abort after a good build, which reads as a failure.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built. No display to show the quiz on: start ./run.sh from a desktop, or on a virtual screen with xvfb-run ./run.sh (Debian package xvfb)." >&2
  exit 1
fi
cd data
exec ../build/programs/app/talvira
