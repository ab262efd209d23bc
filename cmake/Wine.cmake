# Windows programs built here run under wine: tests through CTest, scripts
# through BESEDKA_WINE_ENV. A prefix of the build tree's own keeps the user's
# ~/.wine out of it; scripts/test-windows.sh creates it and keeps one
# wineserver for the whole run.
find_program(BESEDKA_WINE wine REQUIRED)
set(BESEDKA_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
# No Mono or Gecko installer dialogs when the prefix is made, no menu entries
# on the host for shortcuts an installer makes, no debug chatter.
set(BESEDKA_WINE_ENV WINEPREFIX=${BESEDKA_WINEPREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d)
set(CMAKE_CROSSCOMPILING_EMULATOR env ${BESEDKA_WINE_ENV} ${BESEDKA_WINE})
# wine shows the host's root as drive Z:, so a host path becomes a Windows
# one by a prefix.
set(BESEDKA_HOST_DRIVE "Z:")
