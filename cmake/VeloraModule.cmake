# velora_module(NAME DIRS dir... [DEPS target...])
# Builds NAME from the sources of the given folders (not recursive) and, when
# any *_test.cpp exists there, NAME_tests run by ctest. Tests link the test
# support (testing/), so windows can be driven without a display.
#
# A library sees only the headers of its own folders and of the libraries it
# links: each folder's headers are linked into BUILD/include/NAME, its include
# root, so an include of a folder above fails to compile.
function(velora_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir ${M_DIRS})
    file(MAKE_DIRECTORY ${root}/${dir})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(header ${headers})
      get_filename_component(file_name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${dir}/${file_name} SYMBOLIC)
    endforeach()
  endforeach()
  set(sources "")
  set(tests "")
  foreach(dir ${M_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f ${found})
      if(f MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      elseif(NOT f MATCHES "(_bench|_main)\\.cpp$")
        list(APPEND sources ${f})
      endif()
    endforeach()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} velora_testing GTest::gtest_main)
    # Tests that run velora-tool find it through VELORA_TOOL, built first.
    target_compile_definitions(${name}_tests PRIVATE
      VELORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
      VELORA_TOOL="${CMAKE_BINARY_DIR}/bin/velora-tool")
    add_dependencies(${name}_tests velora-tool)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
