# Test support for shell tests (source it): waits on a condition, bounded.

# poll SECONDS COMMAND...: true once the command succeeds, false after SECONDS.
poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
