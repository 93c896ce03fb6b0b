# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by every folder's CMakeLists.

# Each layer sees only its own headers and those of the layers it links: its include root is
# ${CMAKE_BINARY_DIR}/layer_include/<layer>, which holds one link, <layer> -> src/<layer>, so
# includes keep reading "layer/file.h" and a header of a layer above is simply not there.
set(FLUMOX_LAYER_INCLUDE ${CMAKE_BINARY_DIR}/layer_include)

# flumox_layer_root(layer PATH): the include root of a layer, with PATH (relative to src/)
# linked into it. Returns the root in ${layer}_ROOT.
function(flumox_layer_root layer path)
  set(root ${FLUMOX_LAYER_INCLUDE}/${layer})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  set(${layer}_ROOT ${root} PARENT_SCOPE)
endfunction()

# flumox_library(name LAYER layer [SOURCES ...] LINKS ...): one static library per source
# folder (an interface library when the folder is headers only). The link list is the
# folder's allowed dependencies: only layers below it.
function(flumox_library name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
  flumox_layer_root(${ARG_LAYER} ${ARG_LAYER})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${${ARG_LAYER}_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${${ARG_LAYER}_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# flumox_test(name SOURCES ... LINKS ...): one GoogleTest executable, registered with CTest.
function(flumox_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# flumox_bench(name SOURCES ... LINKS ...): one Google Benchmark executable (not run by CTest).
function(flumox_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
