# Sourced by scripts that need a virtual X server: `xvfb_start` starts one at 1280x720 (or
# XVFB_SCREEN, WIDTHxHEIGHTxDEPTH) on a display it picks itself, sets DISPLAY, and stops it
# when the calling script exits.
xvfb_start() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps)" >&2; exit 2; }
  xvfb_file=$(mktemp)
  # Xvfb writes its display number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x720x24}" -nolisten tcp 3>"$xvfb_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null; rm -f "$xvfb_file"; xvfb_cleanup' EXIT INT TERM
  i=0
  until [ -s "$xvfb_file" ] && grep -q . "$xvfb_file"; do
    i=$((i + 1))
    [ $i -lt 200 ] || { echo "Xvfb did not start" >&2; exit 2; }
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$xvfb_file")"
  export DISPLAY
}
# Callers may redefine this to remove their own temporary files on exit.
xvfb_cleanup() { :; }
