#!/usr/bin/env bash
# Extracts the game's texts into po/bubblegrove.pot and merges them into every po/<code>.po.
# Run it after changing a text the player reads, then translate what msgmerge marked fuzzy or
# left empty (tools/i18n/check-catalogues.sh says what is missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
mapfile -t sources < <(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --package-name=bubblegrove \
    --msgid-bugs-address=bubblegrove@localhost --add-comments=Translators: --add-location=file --sort-by-file \
    --keyword= --keyword=Tr --keyword=TrC:1c,2 --keyword=TrN:1,2 --keyword=TrNoop \
    --output=po/bubblegrove.pot "${sources[@]}"
# The file names and line numbers of the sources change with every edit; the texts are what count.
sed -i '/^"POT-Creation-Date:/d' po/bubblegrove.pot
while read -r code; do
    if [ -f "po/$code.po" ]; then
        msgmerge --quiet --update --backup=none --no-location "po/$code.po" po/bubblegrove.pot
    fi
done < po/LINGUAS
