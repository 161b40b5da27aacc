#!/usr/bin/env bash
# Installs the missing Debian packages (apt-get update runs once, only when something is missing),
# then configures and builds everything into build/. Used by ./play and ./run-tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mapfile -t wanted < <(grep -v -e '^#' -e '^$' "$root/scripts/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
build="${QUILLORY_BUILD_DIR:-$root/build}"
jobs="$(nproc)"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Ninja runs the build with less overhead than make; a build folder made earlier keeps its generator.
generator=()
if command -v ninja >/dev/null && [[ ! -f "$build/CMakeCache.txt" ]]; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="${QUILLORY_BUILD_TYPE:-Release}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
# The fuzz harnesses (tests/fuzz): clang with libFuzzer and the sanitizers, in a folder of their own;
# CTest replays their seeds and crash inputs.
fuzz_generator=()
if command -v ninja >/dev/null && [[ ! -f "$build/fuzz/CMakeCache.txt" ]]; then
  fuzz_generator=(-G Ninja)
fi
cmake -S "$root/tests/fuzz" -B "$build/fuzz" "${fuzz_generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DQUILLORY_MAIN_BUILD_DIR="$build" "${launcher[@]}" >/dev/null
cmake --build "$build/fuzz" -j "$jobs"
