#!/usr/bin/env bash
# Checks the URL form of the demo course against a real HTTP server: serves
# BUILD/course/content on a free loopback port and checks a copy of
# BUILD/course/url whose URLPath names that port.
# usage: check-course-url.sh BUILD
set -euo pipefail
build=$(cd "${1:?usage: check-course-url.sh BUILD}" && pwd)
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
app=$(mktemp -d)
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$build/course/content" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$app"' EXIT
cp -r "$build/course/url/." "$app/"
sed -i "s|^URLPath=.*|URLPath=http://127.0.0.1:$port\r|" "$app/Data/Vek.ini"
for _ in $(seq 50); do
  /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
"$build/bin/velora-tool" check "$app"
