#!/usr/bin/env bash
# Brings the translation files up to date with the user texts of the sources
# (src/): a new text appears in each file as unfinished, a text the sources
# no longer have is dropped, a translated one stays. Translate the
# unfinished entries afterwards (Qt Linguist, or an editor: fill in
# <translation> and remove type="unfinished").
#
#   scripts/update-translations.sh              # every src/translations/*.ts
#   scripts/update-translations.sh FILE.ts ...  # these files (the test uses copies)
#
# LUPDATE names the lupdate of Qt 6 (Debian: qt6-l10n-tools).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
if [ $# -eq 0 ]; then
  set -- "$root"/src/translations/*.ts
fi
# No line numbers in the files, so that moving code does not change them.
exec "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$root/src" -ts "$@"
