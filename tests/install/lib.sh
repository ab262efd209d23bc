# shellcheck shell=bash
# Shared by the install tests: the end-to-end helpers (tests/e2e/lib.sh) on the
# installed tree, which tests/install/CMakeLists.txt names in INSTALL_BIN,
# INSTALL_DATA and INSTALL_MAN (with APP_ID and VERSION), and a fresh home
# folder.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
: "${INSTALL_BIN:?bin folder of the installed tree}"
: "${INSTALL_DATA:?share folder of the installed tree}"
export BESEDKA="$INSTALL_BIN/besedka" BESEDKA_BASE="$INSTALL_BIN/besedka-base"
export X_HELPER="${X_HELPER:-none}"
source "$here/../e2e/lib.sh"

# A fresh, empty home whose data folder the programs choose for themselves.
# The e2e helpers' working folder becomes the user's data folder there.
fresh_home() {
  HOME="$E2E_DIR/home"
  rm -rf "$HOME"
  mkdir -p "$HOME"
  export HOME
  unset XDG_DATA_HOME
  WORK="$HOME/.local/share/besedka"
}
