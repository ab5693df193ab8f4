#!/usr/bin/env bash
# The corpus of driver scripts (tests/corpus/) run with one build: see scripts/corpus.py.
#   bash scripts/corpus.sh --binary build/varnel --out /tmp/corpus-new
here=$(dirname "$0")
if [ ! -f "$here/corpus.py" ] || [ ! -d "$here/../tests/corpus" ]; then
  echo "corpus.sh: run it inside a checkout that has scripts/corpus.py and tests/corpus/" >&2
  echo "  (in a branch without them: git checkout main -- scripts/corpus.py scripts/corpus.sh tests/corpus)" >&2
  exit 2
fi
exec /usr/bin/python3 "$here/corpus.py" "$@"
