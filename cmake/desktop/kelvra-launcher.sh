#!/bin/sh
# Starts Kelvra from its program folder, lib/kelvra beside this bin folder, where the
# program finds its help file and, in an install of one user's own, Data/ and Temp/.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kelvra/kelvra" "$@"
