#!/usr/bin/env python3
"""Serves the browser build's folder as a web host should serve it:

    web/serve.py [--port 8000] [--bind 127.0.0.1] [--directory build/web/www] [--plain]

A file asked for is sent as its precompressed NAME.br or NAME.gz beside it when the browser
accepts that encoding (with Content-Encoding, Vary and the length of what is sent), else as
it is. The page, the service worker and the manifest are never kept by the browser's own
cache without asking again (the worker keeps the game's files itself); the rest may be kept
for a while but is checked again. Every answer says the page is to be cross-origin isolated
(Cross-Origin-Opener-Policy: same-origin, Cross-Origin-Embedder-Policy: require-corp): the
game's threads share memory, which a browser gives only to such a page. --plain leaves
those two out, as a host that knows nothing of them does (the page's service worker then
adds them itself). Prints "serving on port N" first (the port it got when asked for 0).
"""
import argparse
import email.utils
import http.server
import mimetypes
import os
import posixpath
import sys
import urllib.parse

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".data": "application/octet-stream",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# Asked again on every start: what decides which version of the game runs.
FRESH = {"index.html", "sw.js", "manifest.webmanifest"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    isolated = True
    server_version = "plimbo-serve"

    def log_message(self, fmt, *args):  # one line a request, on stderr
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def local(self):
        """The file under root the request names, or None for a path that leaves it."""
        parts = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).split("/")
        if any(p in ("..", ".") or "\\" in p or "\0" in p for p in parts):
            return None
        name = posixpath.join(*[p for p in parts if p]) if any(parts) else ""
        if name == "":
            name = "index.html"
        path = os.path.join(self.root, name)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        real = os.path.realpath(path)
        if not (real == os.path.realpath(self.root) or real.startswith(os.path.realpath(self.root) + os.sep)):
            return None
        return path

    def answer(self, body):
        path = self.local()
        if path is None or not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "not found")
            return
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        send, encoding = path, None
        for name, ext in ENCODINGS:
            if name in accepted and os.path.isfile(path + ext):
                send, encoding = path + ext, name
                break
        stat = os.stat(path)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        etag = '"%x-%x%s"' % (int(stat.st_mtime), stat.st_size, "-" + encoding if encoding else "")
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.common(path, etag, modified)
            self.end_headers()
            return
        with open(send, "rb") as f:
            data = f.read()
        self.send_response(200)
        ext = os.path.splitext(path)[1]
        self.send_header("Content-Type", TYPES.get(ext) or mimetypes.guess_type(path)[0] or "application/octet-stream")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(data)))
        self.common(path, etag, modified)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def common(self, path, etag, modified):
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        fresh = os.path.basename(path) in FRESH
        self.send_header("Cache-Control", "no-cache" if fresh else "max-age=3600, must-revalidate")
        self.send_header("X-Content-Type-Options", "nosniff")
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--directory", default=".")
    ap.add_argument("--plain", action="store_true", help="no cross-origin isolation headers")
    a = ap.parse_args()
    Handler.isolated = not a.plain
    if not os.path.isdir(a.directory):
        sys.exit("serve: no folder %s" % a.directory)
    Handler.root = os.path.abspath(a.directory)
    server = http.server.ThreadingHTTPServer((a.bind, a.port), Handler)
    print("serving on port %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
