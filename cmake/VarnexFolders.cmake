# Helpers for the folders of the tree.

# varnex_add_subfolders([EXCLUDE regex]): adds every subfolder of the current
# folder that has a CMakeLists.txt of its own (one group of programs or tests
# each), except those whose path matches the regex. A macro, so the folders
# see the caller's variables as add_subdirectory always does.
macro(varnex_add_subfolders)
  cmake_parse_arguments(_subfolders "" "EXCLUDE" "" ${ARGN})
  file(GLOB _subfolder_paths LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_subfolder ${_subfolder_paths})
    if(EXISTS ${_subfolder}/CMakeLists.txt AND
       NOT (_subfolders_EXCLUDE AND _subfolder MATCHES "${_subfolders_EXCLUDE}"))
      add_subdirectory(${_subfolder})
    endif()
  endforeach()
endmacro()

# varnex_add_qt_folder(dir): adds a folder whose every target is Qt code, with
# moc run over all of them. Elsewhere moc runs only for the targets that ask
# for it (AUTOMOC on the target), so the engine and the CLI never wait for it.
function(varnex_add_qt_folder dir)
  set(CMAKE_AUTOMOC ON)
  add_subdirectory(${dir})
endfunction()
