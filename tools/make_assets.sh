#!/bin/sh
# Rebuilds the whole asset pack under assets/ from the generators in tools/.
# Deterministic: fixed seeds, no timestamps or metadata in the files.
#   tools/make_assets.sh           rebuild everything (and the contact sheet in tools/out/)
#   tools/make_assets.sh --clean   delete the generated folders first
#   tools/make_assets.sh --check   also run the stage solver on sample deals
set -eu
cd "$(dirname "$0")/.."
PY=/usr/bin/python3   # Debian's python with python3-pil, not a pyenv one

fail() { echo "make_assets: $1" >&2; exit 1; }
[ -x "$PY" ] || fail "missing $PY; install the Debian package python3"
"$PY" -c "import PIL" 2>/dev/null || fail "missing PIL; install the Debian package python3-pil"
"$PY" -c "from PIL import features; import sys; sys.exit(0 if features.check('webp') and features.check('freetype2') else 1)" \
  || fail "PIL lacks WebP or FreeType support; install python3-pil from Debian"
command -v oggenc >/dev/null || fail "missing oggenc; install the Debian package vorbis-tools"
"$PY" -c "import sys; sys.path.insert(0, 'tools'); import art; sys.exit(0 if art.check_fonts() else 1)" \
  || fail "fonts missing (see above)"

CHECK=""
for arg in "$@"; do
  case "$arg" in
    --clean)
      for d in card game result menu mainmenu more global language stageselect intro gdpr sound effect stageinfotxt; do
        rm -rf "assets/$d"
      done ;;
    --check) CHECK="--check 3" ;;
    *) fail "unknown option $arg" ;;
  esac
done

cd tools
"$PY" make_stages.py $CHECK
"$PY" make_data.py
"$PY" make_cards.py          # before the pictures that show cards
"$PY" make_display_popup.py
"$PY" make_game.py
"$PY" make_pictures.py
"$PY" make_language.py
"$PY" make_localised.py        # after the pictures it draws in every language
"$PY" make_deal_pad.py
"$PY" make_statistics_buttons.py
"$PY" make_sounds.py
"$PY" make_contact_sheet.py
"$PY" mock_screens.py
