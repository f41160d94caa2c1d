# Each library offers the headers of its own folder, and only those, spelt from
# the source root ("model/VemoraDoc.h"). A folder of the build tree for each
# library holds links to its headers under that spelling, and that folder is
# the library's include directory: a file whose target does not link a library
# cannot find that library's headers, so the include fails to build instead of
# hiding a dependency the layers do not have.
#
#   vemora_public_headers(target [FOLDER folder] [HEADERS header...] [EXCLUDE header...])
#
# FOLDER, relative to the source root, defaults to the folder of the calling
# CMakeLists.txt; HEADERS, relative to it, default to every *.h directly in it
# (a subfolder is a library of its own). Where links cannot be made, the
# headers are copied, and a changed header is copied again at the next
# configure.
function(vemora_public_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "HEADERS;EXCLUDE")
  if(NOT arg_FOLDER)
    file(RELATIVE_PATH arg_FOLDER ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(source ${CMAKE_SOURCE_DIR}/${arg_FOLDER})
  set(headers ${arg_HEADERS})
  if(NOT headers)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h)
  endif()
  if(arg_EXCLUDE)
    list(REMOVE_ITEM headers ${arg_EXCLUDE})
  endif()

  set(root ${CMAKE_BINARY_DIR}/include/${target})
  # Made afresh, so that a header moved or removed leaves no link behind.
  file(REMOVE_RECURSE ${root}/${arg_FOLDER})
  foreach(header IN LISTS headers)
    get_filename_component(folder ${root}/${arg_FOLDER}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${source}/${header} ${root}/${arg_FOLDER}/${header} SYMBOLIC COPY_ON_ERROR)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
