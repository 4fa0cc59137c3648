#!/usr/bin/env bash
# Installs what is missing, builds MIROV and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --target mirov
exec ./build/src/app/mirov
