#!/bin/sh
# Starts Kelvra from its program folder, lib/kelvra beside this bin folder; the program
# keeps Data/ and Temp/ next to itself.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kelvra/kelvra" "$@"
