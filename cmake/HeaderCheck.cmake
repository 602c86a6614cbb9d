# Header checks, built only when asked for: every public header and every
# private header of every library compiled alone, each in a source of its
# own that includes nothing else, so that a header leaning on what its
# includer happened to include before it fails here.
#
# Each source first opens every namespace the project's headers declare
# (empty, nothing in them), so that the order of includes cannot matter
# either: a partly qualified name such as block:: inside
# lumvex::blockchain::style::txo, which finds lumvex::blockchain::block
# until lumvex::blockchain::style::txo::block has been declared by an
# earlier include, fails here whatever an includer includes first.
#
# Targets: lumvex_header_check_<library> for the private headers of one
# library (compiled with what the library's users see),
# lumvex_header_check_public for lumvex/include, and lumvex_header_check
# for all of them. Included after every folder has been added.

set(lumvex_header_check_dir ${CMAKE_BINARY_DIR}/header-check)

# The namespaces the project's headers open, as "namespace X {}" lines.
# Only fully qualified names (from a root namespace of the project) are
# taken, since a short nested name's enclosing namespace is not on its line.
function(lumvex_header_check_namespaces out)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/lumvex/include/*.hpp
    ${CMAKE_SOURCE_DIR}/lumvex/src/*.hpp ${CMAKE_SOURCE_DIR}/lumvex/src/*.h
    ${CMAKE_SOURCE_DIR}/src/*.hpp ${CMAKE_SOURCE_DIR}/src/*.h)
  set(names)
  foreach(header IN LISTS headers)
    file(STRINGS ${header} lines REGEX "^namespace [A-Za-z_][A-Za-z0-9_:]*[ ]*({.*)?$")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^namespace ([A-Za-z0-9_:]+).*$" "\\1" name "${line}")
      if(name MATCHES "^(lumvex|lumvex_data|kestrio|kestriorpc|ulmora)(::|$)")
        list(APPEND names ${name})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(text "// Every namespace the project's headers open (generated).\n")
  foreach(name IN LISTS names)
    string(APPEND text "namespace ${name}\n{\n}\n")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One object library over the headers below folder (found as include paths
# relative to it), compiled with the usage requirements of use.
function(lumvex_header_check_target name folder use)
  file(GLOB_RECURSE headers LIST_DIRECTORIES false RELATIVE ${folder}
    ${folder}/*.hpp ${folder}/*.h)
  if(NOT headers)
    return()
  endif()
  list(SORT headers)
  set(sources)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER "${header}" stem)
    set(source ${lumvex_header_check_dir}/${name}/${stem}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT
      "#include \"${lumvex_header_check_dir}/Namespaces.hpp\"\n#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PRIVATE ${use})
  add_dependencies(lumvex_header_check ${name})
endfunction()

# Every target defined in folder and below it.
function(lumvex_header_check_targets folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS folders)
    lumvex_header_check_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

lumvex_header_check_namespaces(lumvex_header_check_prelude)
file(CONFIGURE OUTPUT ${lumvex_header_check_dir}/Namespaces.hpp
  CONTENT "#pragma once\n\n${lumvex_header_check_prelude}")

add_custom_target(lumvex_header_check)
lumvex_header_check_target(lumvex_header_check_public
  ${CMAKE_SOURCE_DIR}/lumvex/include Boost::headers)
target_include_directories(lumvex_header_check_public PRIVATE
  ${CMAKE_SOURCE_DIR}/lumvex/include)

lumvex_header_check_targets(${CMAKE_SOURCE_DIR} lumvex_header_check_all)
foreach(target IN LISTS lumvex_header_check_all)
  # The libraries whose private headers were staged (lumvex_add_library).
  if(IS_DIRECTORY ${CMAKE_BINARY_DIR}/private/${target})
    lumvex_header_check_target(lumvex_header_check_${target}
      ${CMAKE_BINARY_DIR}/private/${target} ${target})
  endif()
endforeach()
