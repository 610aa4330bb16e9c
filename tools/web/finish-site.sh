#!/usr/bin/env bash
# The step `make web` ends with (scripts/web/make-site): tools/web/finish_site.py on the site.
exec python3 "$(dirname "$0")/finish_site.py" "$@"
