#!/usr/bin/python3
"""Clicks every command button of every movie in DATA in headless Chromium.

Each movie must send exactly its role's commands (one labelled button each,
with an id and a title), and must offer the movie object (play, loop,
gotoFrame) without failing. Decorative movies send nothing.

usage: click_test.py DATA
"""
import concurrent.futures
import html
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

VOCABULARIES = {
    "fpage": ["open", "close", "help", "t", "e"],
    "but": ["left", "right", "menu", "menu2", "print", "close", "min"],
    "01": ["sho", "usho", "trace", "progress", "lishim", "mid", "no", "full", "lisme", "ope", "new"],
    "amily2": ["rec", "urec", "lisme", "lishim", "sho", "usho", "clo"],
}
PLAYER = ("<script>window.sent = []; window.fscommand = function (c, a) { window.sent.push(c); };"
          "</script>")
CLICKER = """<script>
var report = {buttons: [], errors: []};
document.querySelectorAll('[data-command]').forEach(function (b) {
  report.buttons.push({command: b.getAttribute('data-command'), id: b.id, title: b.title});
  b.click();
});
try { movie.loop(false); movie.gotoFrame(0); movie.play(); movie.loop(true); }
catch (e) { report.errors.push(String(e)); }
report.sent = window.sent;
document.title = 'REPORT' + JSON.stringify(report) + 'END';
</script>"""


def run_movie(path, work):
    text = path.read_text(encoding="utf-8")
    page = text.replace('<meta charset="utf-8">', '<meta charset="utf-8">' + PLAYER, 1)
    page = page.replace("</body>", CLICKER + "</body>", 1)
    wrapper = pathlib.Path(work) / (path.stem + ".html")
    wrapper.write_text(page, encoding="utf-8")
    command = ["chromium", "--headless=new", "--disable-gpu", "--dump-dom", wrapper.as_uri()]
    if os.geteuid() == 0:
        command.insert(2, "--no-sandbox")
    dom = subprocess.run(command, capture_output=True, text=True, timeout=120).stdout
    found = re.search(r"REPORT(.*?)END", dom)
    return json.loads(html.unescape(found.group(1))) if found else None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    movies = sorted(pathlib.Path(sys.argv[1]).glob("*.Dll"))
    failures = []
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(6) as pool:
        reports = pool.map(lambda movie: run_movie(movie, work), movies)
        for movie, report in zip(movies, reports):
            if report is None:
                failures.append(f"{movie.name}: did not run")
                continue
            expected = VOCABULARIES.get(movie.stem, [])
            if sorted(report["sent"]) != sorted(expected):
                failures.append(f"{movie.name}: sent {report['sent']}, expected {expected}")
            for button in report["buttons"]:
                if not button["id"] or not button["title"]:
                    failures.append(f"{movie.name}: button {button['command']} lacks an id or a title")
            failures += [f"{movie.name}: {e}" for e in report["errors"]]
    for failure in failures:
        print(failure)
    print(f"{len(movies) - len({f.split(':')[0] for f in failures})} passed, "
          f"{len({f.split(':')[0] for f in failures})} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
