#!/usr/bin/env bash
# Side by side: extracting the last of 20,000 files as a whole process,
# `velora-tool pack extract` from a pack against `unzip -p` from a zip of the
# same files. Usage: bench/pack_vs_unzip.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-40}
tool="$build/bin/velora-tool"
[ -x "$tool" ] || { echo "pack_vs_unzip: $tool is missing (build it first)" >&2; exit 1; }

work=$(mktemp -d)
# unzip -p writes to a pipe; the extracted file goes to memory too where there
# is a tmpfs, so the figures compare extraction and not the disk's flush.
out=$work
[ -d /dev/shm ] && [ -w /dev/shm ] && out=$(mktemp -d /dev/shm/velora-bench-XXXXXX)
trap 'rm -rf "$work" "$out"' EXIT

# 20,000 files of 200 to 2,000 bytes; names sort in the order they are made.
/usr/bin/python3 - "$work/files" <<'PY'
import os, random, sys
folder = sys.argv[1]
os.makedirs(folder)
random.seed(7)
words = [b"alif ", b"ba ", b"ta ", b"tha ", b"<p>", b"</p>\n"]
for i in range(20000):
    size = 200 + i % 1800
    body = b"".join(random.choice(words) for _ in range(size // 3 + 1))[:size]
    with open(os.path.join(folder, "du1_%05d.wav" % i), "wb") as f:
        f.write(body)
PY
last=du1_19999.wav
"$tool" pack build "$work/files" "$work/Sw"
(cd "$work/files" && ls | zip -q -@ "$work/files.zip")

# Both must give the same bytes before they are timed.
[ "$("$tool" pack extract "$work/Sw" "$last" "$out/out.wav")" = 1 ]
cmp -s "$out/out.wav" "$work/files/$last"
unzip -p "$work/files.zip" "$last" | cmp -s - "$work/files/$last"

echo "target of pack extract: $out"
/usr/bin/python3 - "$runs" "$tool" "$work" "$last" "$out" <<'PY'
import statistics, subprocess, sys, time
runs, tool, work, last, out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
commands = {
    "velora-tool pack extract": [tool, "pack", "extract", f"{work}/Sw", last, f"{out}/out.wav"],
    "unzip -p": ["unzip", "-p", f"{work}/files.zip", last],
}
times = {name: [] for name in commands}
for _ in range(runs):  # alternate, so both see the same machine load
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
for name, values in times.items():
    print(f"{name:26s} median {statistics.median(values):7.2f} ms  min {min(values):7.2f} ms  ({runs} runs)")
ratio = statistics.median(times["velora-tool pack extract"]) / statistics.median(times["unzip -p"])
print(f"ratio pack/unzip (median)  {ratio:.2f}  (goal: 1.00 or less)")
PY
