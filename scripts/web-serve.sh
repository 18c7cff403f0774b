#!/usr/bin/env bash
# Serves the built site (build/web/site/) to phones on the local network and prints the
# addresses to open. PORT picks the port (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
SITE=build/web/site
PORT=${PORT:-8080}
[ -f "$SITE/index.html" ] || { echo "web-serve: no site in $SITE; run make web first" >&2; exit 1; }

echo "Glyphcast is served on port $PORT. Open on a phone on the same network:"
for ip in $(hostname -I 2>/dev/null); do
  [[ "$ip" == *:* ]] && continue  # IPv4 addresses are the ones people type
  echo "  http://$ip:$PORT/"
done
echo "  (on this machine: http://localhost:$PORT/)  Press Ctrl+C to stop."
exec python3 - "$SITE" "$PORT" <<'PY'
import functools, http.server, sys
site, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}
    def end_headers(self):
        # The service worker decides what is kept; the browser's own cache must not.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer.allow_reuse_address = True
http.server.ThreadingHTTPServer(("0.0.0.0", port), functools.partial(Handler, directory=site)).serve_forever()
PY
