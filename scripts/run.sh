#!/usr/bin/env bash
# Installs what is missing, builds, and starts Pagewick in the example home folder.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd examples/Zorizirav/shows
exec ../../../build/pagewick
