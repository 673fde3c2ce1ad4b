# varnex_add_windows_resources(target DESCRIPTION text): gives a Windows
# executable the program's icon, its version resource and its application
# manifest (packaging/windows/), so both executables show the same in
# Explorer and tell Windows the same about themselves. Does nothing on other
# platforms.
function(varnex_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(_res "" "DESCRIPTION" "" ${ARGN})
  set(VARNEX_EXE_NAME ${target})
  set(VARNEX_FILE_DESCRIPTION "${_res_DESCRIPTION}")
  set(VARNEX_ICON_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/varnex.ico)
  set(VARNEX_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/varnex.manifest.in
                 ${VARNEX_MANIFEST_FILE} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/varnex.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY
               OBJECT_DEPENDS ${VARNEX_ICON_FILE} ${VARNEX_MANIFEST_FILE})
endfunction()
