#!/usr/bin/env bash
# Runs COMMAND with a PulseAudio daemon of its own: a pipe source as the
# microphone (a FIFO the test writes known audio into) and a pipe sink as the
# speaker (a FIFO the test reads what was played from), both u8, 11025 Hz,
# mono, set as the defaults. The FIFOs' folder is passed on in
# VELORA_TEST_AUDIO_DIR; when no daemon can be had the command runs without
# it, and the tests that need sound report themselves skipped.
# usage: with_pulseaudio.sh COMMAND [ARGS...]
set -uo pipefail
dir=$(mktemp -d /tmp/velora-audio-XXXXXX)
format="format=u8 rate=11025 channels=1"
pid=""
if command -v pulseaudio >/dev/null; then
  HOME="$dir" XDG_RUNTIME_DIR="$dir" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disable-shm=yes --log-target=file:"$dir/log" \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-pipe-sink sink_name=speaker file=$dir/speaker $format" \
    -L "module-pipe-source source_name=microphone file=$dir/microphone $format" &
  pid=$!
  for _ in $(seq 50); do
    PULSE_SERVER="unix:$dir/native" pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if PULSE_SERVER="unix:$dir/native" pactl set-default-sink speaker 2>/dev/null &&
     PULSE_SERVER="unix:$dir/native" pactl set-default-source microphone 2>/dev/null; then
    export PULSE_SERVER="unix:$dir/native" VELORA_TEST_AUDIO_DIR="$dir"
  fi
fi
"$@"
status=$?
[ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
rm -rf "$dir"
exit $status
