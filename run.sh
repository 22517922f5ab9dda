#!/usr/bin/env bash
# Installs what is missing, builds, and starts the quiz on the bundled map and data.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
talvira_install
talvira_build normal
cd data
exec ../build/programs/app/talvira
