#!/usr/bin/env bash
# Compiles and links every program and library with Debian's clang into build/clang, and runs nothing:
# the code must build with clang as well as g++, and a clang-only error shows here at once. The content
# tools are built but not run (their pictures, sounds and bundles are the main build's).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLORY_BUILD_DIR:-$root/build}/clang"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE="${QUILLORY_BUILD_TYPE:-Release}" "${launcher[@]}" >/dev/null
# Every link step of the build (a program or a library) and so every compilation behind it, but none of
# the commands that run the tools.
mapfile -t targets < <(ninja -C "$build" -t targets all | sed -n -E 's/^([^:]+): (C|CXX)_(EXECUTABLE|STATIC_LIBRARY)_LINKER__.*/\1/p')
ninja -C "$build" -j "$(nproc)" "${targets[@]}"
