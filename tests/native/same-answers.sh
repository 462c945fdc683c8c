#!/bin/sh
# Runs the curve's answers program built natively and as WebAssembly (under
# node) and compares their outputs line by line.
#   same-answers.sh NATIVE-PROGRAM WASM-JS
set -eu
native=$(mktemp) web=$(mktemp)
trap 'rm -f "$native" "$web"' EXIT
if [ ! -f "$2" ]; then
  echo "No WebAssembly build ($2): em++ was missing when the tree was configured;"
  echo "cmake/install-deps.sh installs it (Debian's emscripten)."
  exit 1
fi
"$1" >"$native"
node "$2" >"$web"
if ! diff "$native" "$web"; then
  echo "The WebAssembly build's answers differ from the native build's (above)."
  exit 1
fi
echo "$(wc -l <"$native") lines of answers, the same natively and in WebAssembly."
