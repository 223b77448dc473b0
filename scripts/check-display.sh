#!/usr/bin/env bash
# Quillmere is a desktop program: fails, saying so, when this session has no display to show it on.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Quillmere needs a display to show its windows, and this session has none (DISPLAY is not set)." >&2
  echo "On a machine without a display, run it under Xvfb: see \"Without a display\" in README.md." >&2
  exit 1
fi
