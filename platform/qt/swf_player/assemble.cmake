# cmake -DPACKAGE=DIR -DHOST=DIR -DOUT=DIR -P assemble.cmake
# The SWF player's folder as the program ships it (a program folder's
# Data/Ruffle): the player's scripts, its WebAssembly and licences from the
# npm package, and our host page.
if(NOT EXISTS "${PACKAGE}/ruffle.js")
  message(FATAL_ERROR "The SWF player is not fetched (${PACKAGE}): run scripts/install-deps.sh BUILD (make deps)")
endif()
file(REMOVE_RECURSE "${OUT}")
file(GLOB parts "${PACKAGE}/*.js" "${PACKAGE}/*.wasm" "${PACKAGE}/LICENSE_*"
               "${HOST}/host.html" "${HOST}/host*.js")
file(COPY ${parts} DESTINATION "${OUT}")
