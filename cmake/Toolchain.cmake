# Compiler, linker, cache and sanitizer settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# LUMVEX_FUZZ: the libFuzzer tree (clang 16, scripts/fuzz). Every source is
# compiled with the fuzzer's coverage hooks beside the sanitizers; only the fuzz
# targets link the fuzzer's own main (lumvex_add_fuzz). mold aborts on such
# links, so this tree links with lld.
option(LUMVEX_FUZZ "Build the fuzz targets for libFuzzer (clang) instead of replay programs" OFF)
if(LUMVEX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "LUMVEX_FUZZ needs clang (scripts/fuzz configures clang 16)")
endif()

find_program(MOLD_PROGRAM mold)
if(LUMVEX_FUZZ)
  add_link_options(-fuse-ld=lld)
elseif(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-psabi)
endif()
if(LUMVEX_FUZZ)
  # Coverage for the fuzzer, some optimisation for executions per second, and
  # room for the constant tables that g++ evaluates within its own limits.
  add_compile_options(-fsanitize=fuzzer-no-link -O1 -fconstexpr-steps=100000000)
  add_compile_definitions(LUMVEX_FUZZ=1)
endif()
# Debug info is kept small: line tables are enough for stack traces and
# sanitizer reports, and much cheaper to compile and link.
add_compile_options($<$<CONFIG:Debug>:-g1> $<$<CONFIG:RelWithDebInfo>:-g1>)

# Debug builds, the ones the tests run in, link the generated record classes
# as a shared library (see lumvex/src/lumvex/v2/protobuf/schema).
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  option(LUMVEX_SHARED_RECORDS "Link the generated record classes as a shared library" ON)
else()
  option(LUMVEX_SHARED_RECORDS "Link the generated record classes as a shared library" OFF)
endif()

set(LUMVEX_SANITIZE "" CACHE STRING "Comma-separated sanitizers (address,undefined or thread)")
set(LUMVEX_SANITIZE_OPTIONS)
set(LUMVEX_SANITIZE_DEFINITIONS)
if(LUMVEX_SANITIZE)
  set(LUMVEX_SANITIZE_OPTIONS -fsanitize=${LUMVEX_SANITIZE} -fno-sanitize-recover=all)
  set(LUMVEX_SANITIZE_DEFINITIONS LUMVEX_SANITIZED=1)
  if(LUMVEX_SANITIZE MATCHES "thread")
    list(APPEND LUMVEX_SANITIZE_DEFINITIONS LUMVEX_TSAN=1)
  endif()
  add_compile_options(${LUMVEX_SANITIZE_OPTIONS} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LUMVEX_SANITIZE})
  add_compile_definitions(${LUMVEX_SANITIZE_DEFINITIONS})
endif()

# lumvex_compile_like_dependencies(): the targets made after this call in the
# calling folder are compiled as the third-party libraries under them are:
# without sanitizer instrumentation and without debug information, whatever
# LUMVEX_SANITIZE says. Their command lines are then the same in every
# sanitized tree of one build type, so the compiler cache built by one tree
# serves the others. Meant for generated code, which, like libprotobuf, is not
# ours to check.
function(lumvex_compile_like_dependencies)
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  get_directory_property(link_options LINK_OPTIONS)
  if(LUMVEX_SANITIZE_OPTIONS)
    list(REMOVE_ITEM options ${LUMVEX_SANITIZE_OPTIONS})
    list(REMOVE_ITEM link_options -fsanitize=${LUMVEX_SANITIZE})
  endif()
  if(LUMVEX_SANITIZE_DEFINITIONS)
    list(REMOVE_ITEM definitions ${LUMVEX_SANITIZE_DEFINITIONS})
  endif()
  list(APPEND options -g0)
  set_directory_properties(PROPERTIES
    COMPILE_OPTIONS "${options}"
    COMPILE_DEFINITIONS "${definitions}"
    LINK_OPTIONS "${link_options}")
endfunction()
