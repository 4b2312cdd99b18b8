# Installation where Debian keeps things, and the Debian package.
include(GNUInstallDirs)

set(LUMORA_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver"
    CACHE STRING "Where XScreenSaver looks for its hacks")
set(LUMORA_HACK_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config"
    CACHE STRING "Where XScreenSaver's settings program reads hack descriptions")

install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS lumora-xscreensaver RUNTIME DESTINATION ${LUMORA_HACK_DIR})
install(FILES resources/desktop/lumora-xscreensaver.xml DESTINATION ${LUMORA_HACK_CONFIG_DIR})
install(FILES resources/desktop/lumora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/lumora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/desktop/lumora-xscreensaver.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/lumora-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME lumora.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The lumora authors <lumora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "particle-animation screen saver")
set(CPACK_PACKAGE_DESCRIPTION
    "A bright main particle flies a looping path and sheds sparkling star-shaped\n particles over a dark blue-green gradient, drawn by one OpenGL shader.\n Includes a hack for XScreenSaver.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared libraries are found by dpkg-shlibdeps; the OpenGL driver is
# loaded at run time and is not.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1-nvidia-glvnd-glx | libgl1")
# The tune link shows musical symbols that few fonts have.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-symbola")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
