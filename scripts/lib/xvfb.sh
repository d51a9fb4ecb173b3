# Sourced by the scripts that need an X display of their own (the console
# fuzzer, the soak test): start_xvfb starts Xvfb on a free display number,
# waits until it answers and exports DISPLAY; stop_xvfb ends that server.
#
#   source scripts/lib/xvfb.sh
#   start_xvfb            # sets DISPLAY and XVFB_PID
#   ...
#   stop_xvfb

XVFB_PID=""

start_xvfb() {
  local n tries
  for tries in $(seq 1 50); do
    n=$((200 + (RANDOM % 700)))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
      if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
      if [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
