#!/usr/bin/env bash
# Kelvra's folders are layers, lowest first: platform < model, formats < codegen < links <
# editor < document < shell < main.cpp. No include may run from a lower layer into a higher
# one, and the files of kelvra_core (see CMakeLists.txt) include no widget header.
#
#   layers.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: layers.sh SOURCE_DIR}/src"

rank() {
  case "$1" in
    platform) echo 0 ;; model | formats) echo 1 ;; codegen) echo 2 ;; links) echo 3 ;;
    editor) echo 4 ;; document) echo 5 ;; shell) echo 6 ;; *) echo 9 ;;
  esac
}

status=0
while IFS=: read -r file line text; do
  from=${file%%/*}
  to=$(sed -E 's/^#include "([a-z]+)\/.*/\1/' <<<"$text")
  if [ "$(rank "$to")" -ne 9 ] && [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
    echo "$file:$line: $from/ includes $to/: $text"
    status=1
  fi
done < <(grep -rnE '^#include "[a-z]+/' --include='*.cpp' --include='*.h' -- */)

core=(model/* formats/* codegen/* editor/outline.* editor/pictureloader.* editor/pictureheader.*
      editor/picturesvg.* editor/picturetiff.* editor/figuredrawing.*
      document/tagtable.* platform/appinfo.h platform/toolkit.h)
widgets=$(grep -nE '#include [<"](QtWidgets/|Q(Widget|Dialog|Label|Action|Menu|MainWindow|Application|AbstractButton|PushButton|LineEdit|ComboBox|TreeView|PlainTextEdit|MessageBox|ScrollBar)\b)' \
          "${core[@]}" 2>/dev/null || true)
if [ -n "$widgets" ]; then
  echo "the core library includes widgets:"
  echo "$widgets"
  status=1
fi
others=$(grep -nE '#include "(links|editor|document|shell|platform)/' "${core[@]}" 2>/dev/null \
         | grep -vE '"(platform/(appinfo|toolkit)|editor/(outline|picture(loader|header|svg|tiff)|figuredrawing)|document/tagtable)\.h"' \
         || true)
if [ -n "$others" ]; then
  echo "the core library includes files outside it:"
  echo "$others"
  status=1
fi
[ "$status" -eq 0 ] && echo "the layers hold"
exit "$status"
