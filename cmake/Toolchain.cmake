# Compiler, linker, cache and sanitizer settings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-psabi)
# Debug info is kept small: line tables are enough for stack traces and
# sanitizer reports, and much cheaper to compile and link.
add_compile_options($<$<CONFIG:Debug>:-g1> $<$<CONFIG:RelWithDebInfo>:-g1>)

set(LUMVEX_SANITIZE "" CACHE STRING "Comma-separated sanitizers (address,undefined or thread)")
if(LUMVEX_SANITIZE)
  add_compile_options(-fsanitize=${LUMVEX_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${LUMVEX_SANITIZE})
  add_compile_definitions(LUMVEX_SANITIZED=1)
  if(LUMVEX_SANITIZE MATCHES "thread")
    add_compile_definitions(LUMVEX_TSAN=1)
  endif()
endif()
