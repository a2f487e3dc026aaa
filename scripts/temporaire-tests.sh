#!/usr/bin/env bash
# Prints a new temporary folder in memory (under /dev/shm) for the files of a test run, or nothing when
# /dev/shm is missing, not writable or has less than 2 GB free (a container's is often 64 MB): the tests
# then keep the usual temporary folder. The tests write and sync thousands of small databases and the test
# servers' data folders; on a disk each sync waits for it (data_migration_tests took 120 to 180 s on a
# loaded disk, 80 to 100 s in memory). The caller removes the folder.
set -euo pipefail
[ -d /dev/shm ] && [ -w /dev/shm ] || exit 0
libre=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
[ -n "$libre" ] && [ "$libre" -ge 2097152 ] || exit 0
mktemp -d /dev/shm/kel-tests.XXXXXX
