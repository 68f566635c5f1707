#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the test suite, the same
# suite (less the browser tests) built with AddressSanitizer and
# UndefinedBehaviorSanitizer, the loads of mixed thumbnails under ThreadSanitizer,
# and each fuzz target for a bounded time.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
jobs="$(nproc)"

echo "== Tests"
xvfb-run -a ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAGEWICK_SANITIZE=ON \
      -DPAGEWICK_BROWSER_TESTS=OFF >/dev/null
cmake --build build-sanitize
# Qt and the system libraries keep some memory until exit: leaks are not counted.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    xvfb-run -a ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Thumbnail decoding on worker threads under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAGEWICK_SANITIZE_THREAD=ON \
      -DPAGEWICK_BROWSER_TESTS=OFF >/dev/null
cmake --build build-tsan --target tst_showfile tst_loadfolder
# Qt's libraries are not built with ThreadSanitizer, so it cannot see their locks;
# it checks the program's own code and ignores what Qt's code does. Any report
# ends the run with a failure. The broken thumbnails are meant: their decoder's
# warnings are not shown.
for test in tst_showfile tst_loadfolder; do
    QT_LOGGING_RULES="qt.gui.imageio.jpeg=false" TSAN_OPTIONS=ignore_noninstrumented_modules=1:halt_on_error=1 \
        xvfb-run -a build-tsan/tests/"$test" mixedThumbnailsMatchASequentialLoad
done

echo "== Fuzzing"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPAGEWICK_FUZZ=ON >/dev/null
cmake --build build-fuzz
fuzz_seconds="${PAGEWICK_FUZZ_SECONDS:-60}"
for target in showpage statusline foldernames; do
    corpus="$(mktemp -d)"
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    echo "-- fuzz_$target for ${fuzz_seconds}s"
    status=0
    ASAN_OPTIONS=detect_leaks=0 build-fuzz/tests/fuzz/fuzz_"$target" \
        -max_total_time="$fuzz_seconds" -max_len=4096 "$corpus" >"$corpus.log" 2>&1 || status=$?
    grep -E "^Done [0-9]+ runs" "$corpus.log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$corpus.log" >&2
        echo "fuzz_$target found a fault" >&2
        rm -rf "$corpus" "$corpus.log"
        exit 1
    fi
    rm -rf "$corpus" "$corpus.log"
done
echo "All tests, sanitizer tests and fuzz runs passed."
