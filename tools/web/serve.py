#!/usr/bin/env python3
"""Serves the browser build's site folder: python3 tools/web/serve.py SITE HOST PORT.

Any static file server does; this one names the types the game needs (wasm, the manifest),
sends the page and the service worker without caching so a new build shows at the next reload,
and says where to open the game."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        if self.path.split("?")[0] in ("/", "/index.html", "/sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: one line per failed request only
        if len(args) > 1 and str(args[1]).startswith(("4", "5")):
            super().log_message(format, *args)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.splitlines()[0])
    site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer((host, port), handler)
    except OSError as error:
        sys.exit(f"web: cannot serve on {host}:{port}: {error.strerror}; try --port with another number")
    shown = "localhost" if host in ("127.0.0.1", "localhost") else socket.gethostname()
    print(f"web: open http://{shown}:{port}/ in a browser (Ctrl+C stops the server)", flush=True)
    if shown != "localhost":
        print("web: installing and offline play need HTTPS or localhost; elsewhere the game still plays",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
