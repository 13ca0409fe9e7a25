#!/usr/bin/env bash
# The checked builds, beside the normal one: every test under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak checking (build-asan/), then a short run of every
# fuzz target (build-fuzz/). Both are built by clang, lightly optimised, without the
# benchmarks. "asan" or "fuzz" runs one of the two; KELVRA_FUZZ_SECONDS sets how long each
# fuzz target runs (60 seconds by default).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
parts=${1:-all}
case "$parts" in
  all | asan | fuzz) ;;
  *) echo "usage: $0 [asan|fuzz]" >&2; exit 2 ;;
esac
bash "$here/tools/deps.sh" sanitize
jobs=$(nproc)
compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

if [ "$parts" != fuzz ]; then
  cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${compilers[@]}" -DKELVRA_SANITIZE=ON -DKELVRA_BUILD_BENCH=OFF >/dev/null
  cmake --build "$here/build-asan" --parallel "$jobs"
  # browser_maps and browser_tidy run only node, Chromium and tidy over the pages
  # browser_mapmaker saved: no code of Kelvra's runs in them, and the normal suite checks
  # the same pages.
  (cd "$here/build-asan" && ctest --output-on-failure --parallel "$jobs" -E '^browser_(maps|tidy)$')
fi

if [ "$parts" != asan ]; then
  cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${compilers[@]}" -DKELVRA_FUZZ=ON -DKELVRA_BUILD_TESTS=OFF -DKELVRA_BUILD_BENCH=OFF \
        -DKELVRA_FUZZ_SECONDS="${KELVRA_FUZZ_SECONDS:-60}" >/dev/null
  cmake --build "$here/build-fuzz" --parallel "$jobs"
  (cd "$here/build-fuzz" && ctest --output-on-failure --parallel "$jobs" -L fuzz)
fi
