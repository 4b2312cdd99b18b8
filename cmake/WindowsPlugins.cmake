# A static Qt is linked with its plugins, and the program imports them. By
# default Qt's CMake files import every plugin of every linked module; a
# program needs only the Windows platform and the native widget style (the
# pictures are PNG, which Qt reads without a plugin). With a shared Qt these
# properties are unused and the plugins are found beside the program.
function(lumora_import_windows_plugins target)
    qt5_import_plugins(${target}
        INCLUDE_BY_TYPE platforms Qt5::QWindowsIntegrationPlugin
        INCLUDE_BY_TYPE styles Qt5::QWindowsVistaStylePlugin
        EXCLUDE_BY_TYPE imageformats)
endfunction()
