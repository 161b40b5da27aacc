#!/usr/bin/env bash
# Builds everything with Debian's clang into build/clang (the content tools run there too, since the
# tests and benchmarks depend on their outputs) and runs no test: the code must build with clang as well
# as g++, and a clang-only error shows here at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${QUILLORY_BUILD_DIR:-$root/build}/clang"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
generator=()
[[ -f "$build/CMakeCache.txt" ]] || generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE="${QUILLORY_BUILD_TYPE:-Release}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
