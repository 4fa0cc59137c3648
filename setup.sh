#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds MIROV in ./build (Release).
# Used by run.sh and test.sh; not meant to be called on its own.
set -euo pipefail
cd "$(dirname "$0")"

# clang, its sanitizer runtimes and llvm-symbolizer serve the second, sanitized test build.
# pybind11, numpy and pytest build and test the Python module for Debian's python3.
# dpkg-dev (dpkg-shlibdeps) and file let cpack name the Debian package's dependencies.
# gemmi reads CIF files (header-only; its parser needs tao-pegtl-dev, which gemmi-dev does not pull in);
# libtiff reads TIFF images.
packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev llvm
          python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pytest
          dpkg-dev file
          gemmi-dev tao-pegtl-dev libtiff-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build "$@"
