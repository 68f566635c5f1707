#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Each test gets an X server
# of its own (tests/with-xvfb.sh); the outer xvfb-run serves anything else.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
xvfb-run -a ctest --test-dir build --output-on-failure -j "$(nproc)"
