#!/usr/bin/env bash
# The promotion server on this machine: nginx on 127.0.0.1 serving a folder.
#   tools/promo-server.sh [FOLDER] [PORT]
# FOLDER defaults to tools/promo-server/site (sample feeds and pictures), PORT to 8088.
# Runs in the foreground until Ctrl+C. Then start the game with
#   CURAVEL_PROMOTION_SERVER=http://127.0.0.1:8088 tools/play.sh --record /tmp/curavel-try
# PROMO_SERVER_EXTRA names a file of further nginx lines for the server block (the tests'
# slow and broken answers).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "${1:-$here/promo-server/site}" && pwd)"
port="${2:-8088}"
nginx=$(command -v nginx || echo /usr/sbin/nginx)
prefix="$(mktemp -d "${TMPDIR:-/tmp}/promo-server-XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/logs" "$prefix/tmp"
echo_module=""
for m in /usr/lib/nginx/modules/ngx_http_echo_module.so /usr/share/nginx/modules/ngx_http_echo_module.so; do
  [ -f "$m" ] && echo_module="load_module $m;" && break
done
extra=""
[ -n "${PROMO_SERVER_EXTRA:-}" ] && extra="include $(realpath "$PROMO_SERVER_EXTRA");"
cat > "$prefix/nginx.conf" <<CONF
$echo_module
worker_processes 1;
error_log $prefix/logs/error.log warn;
pid $prefix/nginx.pid;
events { worker_connections 64; }
http {
  access_log ${PROMO_SERVER_ACCESS_LOG:-$prefix/logs/access.log};
  client_body_temp_path $prefix/tmp/body;
  proxy_temp_path $prefix/tmp/proxy;
  fastcgi_temp_path $prefix/tmp/fastcgi;
  uwsgi_temp_path $prefix/tmp/uwsgi;
  scgi_temp_path $prefix/tmp/scgi;
  types { text/xml xml; image/png png; image/jpeg jpg; }
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$port;
    root $root;
    $extra
  }
}
CONF
echo "promotion server: http://127.0.0.1:$port serving $root" >&2
"$nginx" -p "$prefix" -c "$prefix/nginx.conf" -g 'daemon off; master_process off;' &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$prefix"' EXIT INT TERM
wait $pid
