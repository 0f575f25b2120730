# Sourced by the browser build's scripts: Debian's emcc wants Debian's python3 and finds
# acorn (for its JavaScript optimiser) only through NODE_PATH.
export PATH=/usr/bin:$PATH
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs
