#!/usr/bin/env bash
# Takes the README's screenshot: the built program's window on Xvfb, right after start.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/docs/screenshot.png}"
display=":$((200 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp &
server=$!
trap 'kill $program $server 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" "$root/build/form-picture" &
program=$!
window=""
for _ in $(seq 50); do
  window="$(DISPLAY="$display" xdotool search --onlyvisible --name '墨柚表单图片生成器' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.2
done
sleep 0.5
mkdir -p "$(dirname "$out")"
DISPLAY="$display" import -window "$window" "$out"
echo "wrote $out"
