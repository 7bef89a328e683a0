# cmake -DPACKAGE=DIR -DHOST=DIR -DOUT=DIR -P assemble.cmake
# The SWF player's folder as the program ships it (a program folder's
# Data/Ruffle): the player's scripts, its WebAssembly and licences from the
# npm package, and our host page.
if(NOT EXISTS "${PACKAGE}/ruffle.js")
  message(FATAL_ERROR "The SWF player is not fetched (${PACKAGE}): run scripts/install-deps.sh BUILD (make deps)")
endif()
file(REMOVE_RECURSE "${OUT}")
file(GLOB parts "${PACKAGE}/*.js" "${PACKAGE}/*.wasm" "${PACKAGE}/LICENSE_*" "${HOST}/host*.js")
file(COPY ${parts} DESTINATION "${OUT}")
# The host page names the player's build for engines with WebAssembly SIMD
# (its target_features section lists simd128), which it compiles while the
# page loads; the other build is for older engines.
set(PLAYER_MODULE "")
file(GLOB modules "${PACKAGE}/*.wasm")
foreach(module ${modules})
  file(STRINGS "${module}" features REGEX "simd128" LIMIT_COUNT 1)
  if(features)
    get_filename_component(PLAYER_MODULE "${module}" NAME)
  endif()
endforeach()
if(PLAYER_MODULE STREQUAL "")
  message(WARNING "No SIMD build of the SWF player in ${PACKAGE}: its WebAssembly is compiled when asked for")
endif()
# The core script that goes with that build (the one whose glue code makes
# the reference-types build's externref table) is fetched while the page
# loads too, where there is exactly one such script.
set(PLAYER_CORE_PRELOAD "")
file(GLOB cores "${PACKAGE}/core.ruffle.*.js")
set(matching "")
foreach(core ${cores})
  file(STRINGS "${core}" externref REGEX "externref" LIMIT_COUNT 1)
  if(externref)
    get_filename_component(name "${core}" NAME)
    list(APPEND matching "${name}")
  endif()
endforeach()
list(LENGTH matching count)
if(PLAYER_MODULE AND count EQUAL 1)
  set(PLAYER_CORE_PRELOAD "<link rel=\"preload\" href=\"${matching}\" as=\"script\">")
endif()
configure_file("${HOST}/host.html" "${OUT}/host.html" @ONLY)
