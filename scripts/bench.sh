#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (figures, not tests).
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/pagewick_bench
