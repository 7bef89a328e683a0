#!/usr/bin/env bash
# Serves the demo course's content tree over HTTP for the URL form
# (BUILD/course/url), at the address its settings name.
# usage: serve-course.sh BUILD [PORT]   (PORT 8716 by default)
set -euo pipefail
build=$(cd "${1:?usage: serve-course.sh BUILD [PORT]}" && pwd)
port=${2:-8716}
cd "$build/course/content"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1
