# The Windows installer, lumora-setup.exe, made with NSIS where it is at hand.
find_program(MAKENSIS_PROGRAM makensis)
if(MAKENSIS_PROGRAM)
    set(installer ${PROJECT_BINARY_DIR}/lumora-setup.exe)
    set(script ${PROJECT_SOURCE_DIR}/resources/lumora-setup.nsi)
    add_custom_command(OUTPUT ${installer}
        COMMAND ${MAKENSIS_PROGRAM} -V2 -DSCREEN_SAVER=$<TARGET_FILE:lumora>
            -DICON=${PROJECT_SOURCE_DIR}/resources/lumora.ico -DOUTPUT=${installer}
            -DVERSION=${PROJECT_VERSION} ${script}
        DEPENDS lumora ${script} resources/lumora.ico)
    add_custom_target(lumora-setup ALL DEPENDS ${installer})
else()
    message(STATUS "makensis not found: no installer")
endif()
