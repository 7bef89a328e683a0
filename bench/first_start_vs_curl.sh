#!/usr/bin/env bash
# Side by side: a learner's first start from a school's web server (nginx on
# loopback, gzip on), every file of the demo course fetched into an empty
# cache by `velora-tool fetch` (one run of the program's download route),
# against `curl` fetching the same URLs in one invocation over one
# connection. Prints both wall times (best of RUNS) and their ratio.
# Usage: bench/first_start_vs_curl.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
tool="$build/bin/velora-tool"
[ -x "$tool" ] || { echo "first_start_vs_curl: $tool is missing (build it first)" >&2; exit 1; }
[ -d "$build/course/content" ] || { echo "first_start_vs_curl: no demo course (make course)" >&2; exit 1; }
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || { echo "first_start_vs_curl: nginx is missing (scripts/install-deps.sh)" >&2; exit 1; }

# The caches in memory where there is a tmpfs: the figures compare the
# transfers, not the disk's flush.
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
work=$(mktemp -d "$base/velora-bench-XXXXXX")
nginx_pid=""
stop() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop EXIT

port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$work/nginx"
cat > "$work/nginx/nginx.conf" <<EOF
daemon off;
master_process off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 64; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  gzip on;
  gzip_types *;
  server { listen 127.0.0.1:$port; root $build/course/content; }
}
EOF
/usr/sbin/nginx -p "$work/nginx/" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
nginx_pid=$!
for _ in $(seq 100); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.05
done

url="http://127.0.0.1:$port"
mapfile -t names < <(cd "$build/course/content" && find . -type f | sed 's|^\./||' | sort)
curl_config="$work/curl.cfg"
for name in "${names[@]}"; do
  printf 'url = "%s/%s"\noutput = "%s/curl/%s"\n' "$url" "$name" "$work" "$name"
done > "$curl_config"

now() { date +%s%N; }
best_velora=""
best_curl=""
for _ in $(seq "$runs"); do
  rm -rf "$work/app" "$work/curl"
  cp -r "$build/course/url" "$work/app"
  sed -i "s|^URLPath=.*|URLPath=$url\r|" "$work/app/Data/Vek.ini"
  (cd "$build/course/content" && find . -type d -exec mkdir -p "$work/app/{}" \;)
  start=$(now)
  "$tool" fetch "$work/app" "${names[@]/#/$url/}" > "$work/fetch.out" 2> "$work/fetch.err"
  elapsed=$(( ($(now) - start) / 1000000 ))
  present=$(grep -c '^present ' "$work/fetch.out" || true)
  [ "$present" -eq "${#names[@]}" ] || { echo "first_start_vs_curl: only $present of ${#names[@]} files fetched" >&2; head -3 "$work/fetch.err" >&2; exit 1; }
  { [ -z "$best_velora" ] || [ "$elapsed" -lt "$best_velora" ]; } && best_velora=$elapsed

  start=$(now)
  curl -s --compressed --create-dirs -K "$curl_config"
  elapsed=$(( ($(now) - start) / 1000000 ))
  { [ -z "$best_curl" ] || [ "$elapsed" -lt "$best_curl" ]; } && best_curl=$elapsed
done
echo "first start, ${#names[@]} files over HTTP: velora-tool fetch ${best_velora} ms, curl (one connection) ${best_curl} ms"
/usr/bin/python3 -c "print('ratio: %.2f x curl' % ($best_velora / max($best_curl, 1)))"
