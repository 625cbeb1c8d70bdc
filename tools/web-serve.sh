#!/usr/bin/env bash
# Serves build-web/ for a person to try, in the foreground until Ctrl+C:
#   tools/web-serve.sh              http://127.0.0.1:8080/ on this machine only
#   tools/web-serve.sh --lan        also on this machine's network addresses, for a tablet
#   tools/web-serve.sh --port N     another port
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
host=127.0.0.1 port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --lan) host=0.0.0.0 ;;
        --port) port="${2:?--port needs a number}"; shift ;;
        *) echo "web-serve: unknown option '$1' (expected --lan, --port N)" >&2; exit 2 ;;
    esac
    shift
done
if [ "$host" = 0.0.0.0 ]; then
    for ip in $(hostname -I 2>/dev/null); do
        case "$ip" in *:*) ;; *) echo "On the same network: http://$ip:$port/ (plays, but offline only from localhost or https)" ;; esac
    done
fi
exec node "$root/tools/web-serve.js" --dir "$root/build-web" --host "$host" --port "$port"
