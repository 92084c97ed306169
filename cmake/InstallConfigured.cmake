# cmake -DTEMPLATE=in -DOUT=out -DPREFIX=... -DBINDIR=... -DDATADIR=... -DAPP_ID=...
#       -DVERSION=... -P InstallConfigured.cmake
# Fills in a desktop entry or man page with the paths of the install under way.
set(QUORVEL_INSTALL_BINDIR ${PREFIX}/${BINDIR})
set(QUORVEL_INSTALL_DATADIR ${PREFIX}/${DATADIR})
set(QUORVEL_APP_ID ${APP_ID})
set(PROJECT_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUT} @ONLY)
