# Installing Varnex (`cmake --install`) and packing it as a .deb (`cpack`):
# the program and the command-line tool, the two control libraries, and what
# a desktop needs to offer the program for .opd/.opu files (a .desktop entry,
# the icon, the MIME type).

install(TARGETS varnex varnex-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Pixmosa_v103 VorEditableGrid_v104
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  set(_linux ${CMAKE_SOURCE_DIR}/packaging/linux)
  install(FILES ${_linux}/varnex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_linux}/varnex.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${_linux}/varnex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME varnex.xml)
endif()

set(CPACK_PACKAGE_NAME varnex)
set(CPACK_PACKAGE_VENDOR "Varnex")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Opens Opus Discovery floppy disk images (.opd/.opu) of the ZX Spectrum, lists their files\n"
    "and shows them as BASIC listings, hex dumps or SCREEN$ pictures.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varnex developers <varnex@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared libraries of the package itself are found where they were built.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    $<TARGET_FILE_DIR:Pixmosa_v103> $<TARGET_FILE_DIR:VorEditableGrid_v104>)
include(CPack)
