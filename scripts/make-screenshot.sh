#!/usr/bin/env bash
# Takes the README's screenshot: the built program's window on Xvfb, right after start.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/docs/screenshot.png}"
number="$(mktemp)"
program=""
# The server picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$number" &
server=$!
trap 'kill $program $server 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 50); do
  [ -s "$number" ] && break
  sleep 0.1
done
[ -s "$number" ] || { echo "no X server could be started" >&2; exit 1; }
display=":$(cat "$number")"
DISPLAY="$display" "$root/build/form-picture" &
program=$!
window=""
for _ in $(seq 50); do
  window="$(DISPLAY="$display" xdotool search --onlyvisible --name '墨柚表单图片生成器' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the program's window did not show" >&2; exit 1; }
sleep 0.5
mkdir -p "$(dirname "$out")"
DISPLAY="$display" import -window "$window" "$out"
echo "wrote $out"
