# Helpers that every area's CMakeLists.txt uses.

# Adds the CMakeLists.txt of every folder below ROOT, in a stable order.
function(lumvex_add_area_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${root}/*CMakeLists.txt)
  list(SORT lists)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Include roots. A library sees lumvex/include, its own private headers and
# those of the libraries it links, nothing else, so that including a header
# of a library it does not link fails to compile. The private headers of a
# library (those of its folder and of sub-folders without a CMakeLists.txt of
# their own) are linked at configure time into <build>/private/<target>/,
# under their path below the source root (lumvex/src or src); that folder is
# an include directory of the library and of everything that links it. Every
# #include keeps the path it has in the source tree. A new header is picked
# up by the next build, which re-runs the configure step.
function(lumvex_stage_private_headers name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  set(root "")
  foreach(candidate ${CMAKE_SOURCE_DIR}/lumvex/src ${CMAKE_SOURCE_DIR}/src)
    if(dir MATCHES "^${candidate}/")
      set(root ${candidate})
    endif()
  endforeach()
  if(NOT root)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.hpp ${dir}/*.h)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    get_filename_component(sub ${list} DIRECTORY)
    list(FILTER headers EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(stage ${CMAKE_BINARY_DIR}/private/${name})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage})
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path ${root} ${header})
    get_filename_component(folder ${stage}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${stage}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${stage})
  else()
    target_include_directories(${name} PUBLIC ${stage})
  endif()
endfunction()

# lumvex_add_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of one area. Public headers come from lumvex/include,
# private ones from the library's own folder (lumvex_stage_private_headers).
function(lumvex_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    # An area without sources: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/lumvex/include)
    lumvex_stage_private_headers(${name})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/lumvex/include)
  lumvex_stage_private_headers(${name})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  lumvex_use_pch(${name})
endfunction()

add_custom_target(lumvex_tsan_tests)

# The standard headers that most library and test sources include: parsed
# once per build into a precompiled header rather than once per source. Only
# standard headers, so that a source still has to include what it uses from
# the project and its dependencies.
set(LUMVEX_PCH_STANDARD_HEADERS
  <algorithm> <array> <chrono> <cstring> <filesystem> <functional> <iomanip>
  <memory> <memory_resource> <optional> <shared_mutex> <source_location>
  <span> <sstream> <string> <string_view> <unordered_map> <variant> <vector>)

# lumvex_pch: the standard headers, precompiled for every library
# (lumvex_use_pch). Its own object is never linked.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lumvex_pch.cpp CONTENT "\n")
add_library(lumvex_pch OBJECT ${CMAKE_BINARY_DIR}/lumvex_pch.cpp)
target_precompile_headers(lumvex_pch PRIVATE ${LUMVEX_PCH_STANDARD_HEADERS})

# The fuzz tree is compiled by clang, whose precompiled headers serve little
# there: its sources are compiled without one.
function(lumvex_use_pch target)
  if(NOT LUMVEX_FUZZ)
    target_precompile_headers(${target} REUSE_FROM lumvex_pch)
  endif()
endfunction()

# lumvex_test_pch: the standard headers, GoogleTest and gmock, precompiled
# once for every test source (lumvex_use_test_pch) instead of parsed again by
# each. Its own object is never linked. GCC refuses a precompiled header made
# with other code-generation options, and Qt asks its users for -fPIC, so the
# header and every test source are compiled with -fPIC.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/lumvex_test_pch.cpp CONTENT "\n")
add_library(lumvex_test_pch OBJECT ${CMAKE_BINARY_DIR}/lumvex_test_pch.cpp)
target_link_libraries(lumvex_test_pch PRIVATE GTest::gmock GTest::gtest)
target_precompile_headers(lumvex_test_pch PRIVATE
  ${LUMVEX_PCH_STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

function(lumvex_use_test_pch target)
  target_compile_options(${target} PRIVATE -fPIC)
  if(NOT LUMVEX_FUZZ)
    target_precompile_headers(${target} REUSE_FROM lumvex_test_pch)
  endif()
endfunction()

# The tests' known-answer data: tests/data, unless LUMVEX_TEST_DATA (from the
# environment at the first configure, or the cache) names another copy.
if(DEFINED ENV{LUMVEX_TEST_DATA})
  set(lumvex_test_data $ENV{LUMVEX_TEST_DATA})
else()
  set(lumvex_test_data ${CMAKE_SOURCE_DIR}/tests/data)
endif()
set(LUMVEX_TEST_DATA ${lumvex_test_data} CACHE PATH "Folder of the tests' known-answer data")

# lumvex_add_test(NAME SOURCES ... LIBS ... [CONCURRENCY] [GUI] [LABELS ...])
# One GoogleTest executable, run by CTest as one test. CONCURRENCY tests are
# also built and run under ThreadSanitizer. Tests see the private headers of
# the libraries they link, their own helpers under tests/ ("lumvex/v2/...",
# or "tests/..." through <build>/test-root) and tests/support.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-root)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/test-root/tests SYMBOLIC)
function(lumvex_add_test name)
  cmake_parse_arguments(ARG "CONCURRENCY;GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE
    ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_BINARY_DIR}/test-root)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} lumvex_test_support GTest::gmock GTest::gtest_main)
  lumvex_use_test_pch(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(labels ${ARG_LABELS})
  if(ARG_CONCURRENCY)
    list(APPEND labels concurrency)
    add_dependencies(lumvex_tsan_tests ${name})
  endif()
  if(ARG_GUI)
    list(APPEND labels gui)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${labels}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};LUMVEX_TEST_DATA=${LUMVEX_TEST_DATA}")
endfunction()

# lumvex_add_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program,
# built by the normal build and run by hand.
function(lumvex_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# lumvex_area_sources(VAR): the .cpp files of the calling folder and of its
# sub-folders, leaving out sub-folders that make a target of their own.
function(lumvex_area_sources var)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# lumvex_add_fuzz(NAME SOURCES ... LIBS ...): the fuzz target fuzz_NAME, whose
# sources define LLVMFuzzerTestOneInput (fuzz/<area>/). In the libFuzzer tree
# (LUMVEX_FUZZ) it links the fuzzer's main. In every other tree it links the
# replay main (fuzz/support/Replay.cpp) and is the CTest fuzz_NAME, labelled
# fuzz, which feeds every file of fuzz/corpus/NAME and fuzz/regressions/NAME to
# the target once. Targets see fuzz/support ("fuzz/Fuzz.hpp") and, like tests,
# tests/ and tests/support, so that they may use the tests' fixtures.
add_custom_target(lumvex_fuzz_targets)
function(lumvex_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target fuzz_${name})
  if(LUMVEX_FUZZ)
    add_executable(${target} ${ARG_SOURCES})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE lumvex_fuzz_replay)
    add_test(NAME ${target} COMMAND ${target}
      ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${CMAKE_SOURCE_DIR}/fuzz/regressions/${name})
    set_tests_properties(${target} PROPERTIES
      LABELS fuzz
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR};LUMVEX_TEST_DATA=${LUMVEX_TEST_DATA}")
  endif()
  target_include_directories(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/fuzz/support ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/support
    ${CMAKE_BINARY_DIR}/test-root)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(lumvex_fuzz_targets ${target})
endfunction()
