#!/usr/bin/env bash
# The window program for the end-to-end runs: the unpacked zip's besedka.exe
# under wine, with the arguments given.
exec "$WINE" "$BESEDKA_EXE" "$@"
