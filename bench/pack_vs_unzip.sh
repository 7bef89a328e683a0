#!/usr/bin/env bash
# Side by side: extracting the last of 20,000 files, `velora-tool pack
# extract` from a pack against `unzip -p` from a zip of the same files (a
# whole process each). The program reads a pack's entry table once a session
# and keeps it: a session's read is timed as the extra time of a run that
# extracts the entry SESSION_READS times more than a run that extracts it
# once. Usage: bench/pack_vs_unzip.sh BUILD_FOLDER [RUNS]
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
session_reads = 50
extract = [tool, "pack", "extract", f"{work}/Sw"]
commands = {
    "velora-tool pack extract": extract + [last, f"{out}/out.wav"],
    f"the same, {session_reads + 1} reads": extract + [last, f"{out}/out.wav"] * (session_reads + 1),
    "unzip -p": ["unzip", "-p", f"{work}/files.zip", last],
}
times = {name: [] for name in commands}
for _ in range(runs):  # interleaved, so all see the same machine load
    for name, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
        times[name].append((time.perf_counter() - start) * 1000)
for name, values in times.items():
    print(f"{name:30s} median {statistics.median(values):7.2f} ms  min {min(values):7.2f} ms  ({runs} runs)")
median = {name: statistics.median(values) for name, values in times.items()}
fresh, many, unzip = median.values()
session = (many - fresh) / session_reads
print(f"a read in a session (table kept)  {session:.3f} ms")
print(f"ratio session read/unzip (median)  {session / unzip:.2f}  (goal: 1.00 or less)")
print(f"ratio first read, whole process/unzip (median)  {fresh / unzip:.2f}  "
      "(startup and the table's reading; no goal)")
PY
