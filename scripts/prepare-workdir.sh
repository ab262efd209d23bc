#!/usr/bin/env bash
# Prepares the user's working folder: copies the sample Base there, file by
# file and only where a file is missing, so a base the user has taught is
# never overwritten.
set -euo pipefail
workdir=$1
sample=$2
mkdir -p "$workdir/Base"
for f in "$sample"/*; do
  name=$(basename "$f")
  # Match case-insensitively, as the program does.
  if ! find "$workdir/Base" -maxdepth 1 -iname "$name" | grep -q .; then
    cp "$f" "$workdir/Base/$name"
  fi
done
echo "$workdir"
