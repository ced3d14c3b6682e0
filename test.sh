#!/usr/bin/env bash
# Installs what the build needs (Debian 12), builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/common.sh

install_packages
build_program
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(jobs_count)" "$@"
