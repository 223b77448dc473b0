#!/usr/bin/env bash
# Says whether this system's kernel runs 32-bit x86 programs, by running a minimal one that only
# exits (the program tries the same one) from the folder given, not from the temporary folder, which
# is often mounted noexec. Exit status 0 when it ran, 1 when the kernel refused it, 2 when no program
# can be run from that folder (a file system mounted noexec), so that nothing can be told there.
set -uo pipefail
# A fresh checkout has no build folder yet: it is made, as the build would make it.
mkdir -p "$1" 2>/dev/null
probes=$(mktemp -d "$1/.probe-32bit.XXXXXX" 2>/dev/null) || exit 2
trap 'rm -rf "$probes"' EXIT
printf '#!/bin/sh\nexit 0\n' >"$probes/script"
printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08'\
'\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'\
'\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probes/i386"
chmod +x "$probes/script" "$probes/i386"
"$probes/script" 2>/dev/null || exit 2
"$probes/i386" 2>/dev/null || exit 1
