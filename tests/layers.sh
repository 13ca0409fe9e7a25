#!/usr/bin/env bash
# Kelvra's folders are layers, lowest first: platform < model, formats < codegen < links <
# editor < document < shell < main.cpp. No include may run from a lower layer into a higher
# one, and the files of kelvra_core include no widget header and no file outside the core.
#
#   layers.sh SOURCE_DIR CORE_FILE...
#
# The core files are given relative to src/, as CMake builds kelvra_core from them.
set -euo pipefail
cd "${1:?usage: layers.sh SOURCE_DIR CORE_FILE...}/src"
shift
core=("$@")
if [ "${#core[@]}" -eq 0 ]; then
  echo "no core files given"
  exit 2
fi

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

widgets=$(grep -nE '#include [<"](QtWidgets/|Q(Widget|Dialog|Label|Action|Menu|MainWindow|Application|AbstractButton|PushButton|LineEdit|ComboBox|TreeView|PlainTextEdit|MessageBox|ScrollBar)\b)' \
          "${core[@]}" 2>/dev/null || true)
if [ -n "$widgets" ]; then
  echo "the core library includes widgets:"
  echo "$widgets"
  status=1
fi
# Every include of a Kelvra file from a core file names a core file.
others=""
for file in "${core[@]}"; do
  while IFS=: read -r line text; do
    included=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$text")
    printf '%s\n' "${core[@]}" | grep -qxF "$included" \
      || others+="$file:$line: $text"$'\n'
  done < <(grep -nE '^#include "(links|editor|document|shell|platform|model|formats|codegen)/' "$file" || true)
done
if [ -n "$others" ]; then
  echo "the core library includes files outside it:"
  echo "$others"
  status=1
fi
[ "$status" -eq 0 ] && echo "the layers hold"
exit "$status"
