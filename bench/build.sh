# Shared by the benchmarks: one Release build of their own in build/bench, so that a benchmark never reconfigures
# the RelWithDebInfo build of scripts/run in build/release (each switch rebuilt everything).
# Usage: source bench/build.sh; vendra_bench_build TARGET...   (then $build is the build folder)
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
build="$VENDRA_ROOT/build/bench"

vendra_bench_build() {
    vendra_setup "$build" -DCMAKE_BUILD_TYPE=Release -DVENDRA_TESTS=OFF
    cmake --build "$build" -j2 --target "$@" >/dev/null
}
