#!/usr/bin/env bash
# The game killed with SIGKILL twenty times while it writes progress loses no finished write and
# leaves a store that opens clean (scripts/crash-test runs the long version).
exec bash "$(dirname "$0")/../../scripts/crash-test" --kills 20 --bin "$1"
