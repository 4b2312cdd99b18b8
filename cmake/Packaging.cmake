# Installation where Debian keeps things, and the Debian package.
include(GNUInstallDirs)

set(LUMORA_HACK_DIR "${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver"
    CACHE STRING "Where XScreenSaver looks for its hacks")
set(LUMORA_HACK_CONFIG_DIR "${CMAKE_INSTALL_DATADIR}/xscreensaver/config"
    CACHE STRING "Where XScreenSaver's settings program reads hack descriptions")

install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS lumora-xscreensaver RUNTIME DESTINATION ${LUMORA_HACK_DIR})
install(FILES resources/desktop/lumora-xscreensaver.xml DESTINATION ${LUMORA_HACK_CONFIG_DIR})
# xsecurelock's saver module finds the hack in the XScreenSaver folder beside
# its own.
install(PROGRAMS resources/xsecurelock/saver_lumora DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xsecurelock)
install(FILES resources/desktop/lumora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# MATE's and Xfce's screen savers list the desktop entries of this folder. An entry names
# its program by the full path, which is known only when installing (CPack
# installs under another prefix than the build's).
install(CODE "
    set(LUMORA_HACK_PATH \"\${CMAKE_INSTALL_PREFIX}/${LUMORA_HACK_DIR}/lumora-xscreensaver\")
    configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/lumora-screensaver.desktop.in\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/screensavers/lumora.desktop\" @ONLY)
")
# Man pages and the changelog are installed compressed, as Debian keeps them.
set(LUMORA_CONTACT "lumora developers <lumora@lumora.invalid>")
set(compressedFiles)
function(lumora_install_compressed source destination)
    get_filename_component(name ${source} NAME)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed
        COMMAND gzip -9 -n -c ${source} > ${compressed}
        DEPENDS ${source})
    install(FILES ${compressed} DESTINATION ${destination})
    set(compressedFiles ${compressedFiles} ${compressed} PARENT_SCOPE)
endfunction()
foreach(page lumora.1 lumora-xscreensaver.6)
    string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
    lumora_install_compressed(${CMAKE_CURRENT_SOURCE_DIR}/resources/desktop/${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# The newest entry of the changelog is the project's version; a package whose
# version has no Debian revision is native, and Debian names its changelog
# changelog.gz.
configure_file(resources/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
lumora_install_compressed(${CMAKE_CURRENT_BINARY_DIR}/debian/changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(compressed-files ALL DEPENDS ${compressedFiles})
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/lumora-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME lumora.png)
endforeach()
# KDE Plasma's wallpaper: the package where Plasma looks for wallpapers, the
# QML module it imports where Qt 6 looks for modules.
if(TARGET lumora_quick)
    set(qmlModuleDir ${QT6_INSTALL_QML}/Lumora)
    install(TARGETS lumora_quick LIBRARY DESTINATION ${qmlModuleDir})
    install(FILES ${LUMORA_QML_OUTPUT_DIR}/Lumora/qmldir ${LUMORA_QML_OUTPUT_DIR}/Lumora/lumora_quick.qmltypes
        DESTINATION ${qmlModuleDir})
    set(wallpaperDir ${CMAKE_INSTALL_DATADIR}/plasma/wallpapers/lumora)
    configure_file(resources/plasma/metadata.json.in ${CMAKE_CURRENT_BINARY_DIR}/plasma/metadata.json @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/plasma/metadata.json DESTINATION ${wallpaperDir})
    install(DIRECTORY resources/plasma/contents DESTINATION ${wallpaperDir})
    set(LUMORA_PLASMA_DESCRIPTION "\n Includes a wallpaper for KDE Plasma's desktop and lock screen.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A contact at a reserved domain (RFC 2606) until the project has an address
# of its own.
set(CPACK_PACKAGE_CONTACT ${LUMORA_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "particle-animation screen saver")
set(CPACK_PACKAGE_DESCRIPTION
    "A bright main particle flies a looping path and sheds sparkling star-shaped\n particles over a dark blue-green gradient, drawn by one OpenGL shader.\n Includes a hack for XScreenSaver.${LUMORA_PLASMA_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps finds the shared libraries. The OpenGL driver is loaded at
# run time, and the tune link shows musical symbols that few fonts have; on
# Wayland, Qt's platform plugin and the layer-shell plugin are loaded too,
# both of the Qt that lumora is built with.
if(LUMORA_QT_MAJOR STREQUAL 6)
    set(qtWaylandPackage qt6-wayland)
else()
    set(qtWaylandPackage qtwayland5)
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, fonts-symbola, ${qtWaylandPackage}, layer-shell-qt")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | xsecurelock | mate-screensaver | xfce4-screensaver")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
