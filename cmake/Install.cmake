# `cmake --install`: the program, libfavrel.so, the resources, and what Linux
# desktops look for: the desktop entry (with the quick actions), the icon in
# the hicolor theme's sizes and the AppStream metainfo. The installed program
# finds its resources beside it (<prefix>/bin/../share/ornivel) and its
# library through its run path, wherever the prefix is.
include(GNUInstallDirs)

set(ORNIVEL_APP_ID org.ornivel.Ornivel)
file(RELATIVE_PATH ornivel_lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
# One run path serves the build tree (libfavrel.so in favrel/ beside the
# program) and the prefix, so installing never rewrites it: CMake ends a run
# path it will rewrite with a ':', an empty entry the loader reads as the
# current folder, and the program would then load libraries from wherever it
# was started.
set_target_properties(ornivel PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/favrel:$ORIGIN/${ornivel_lib_from_bin}")

install(TARGETS ornivel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS favrel LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP)
install(DIRECTORY ${ORNIVEL_RESOURCE_OUTPUT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ornivel)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/${ORNIVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ORNIVEL_ICON_SIZES)
    install(FILES ${ORNIVEL_ICON_DIR}/${size}x${size}/${ORNIVEL_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The desktop entry names the installed program by its full path, so the
# program writes it at install time, when the prefix is known.
install(CODE "
    set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ornivel\")
    set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${ORNIVEL_APP_ID}.desktop\")
    message(STATUS \"Installing: \${entry}\")
    execute_process(COMMAND \"$<TARGET_FILE:ornivel>\" --desktop-entry \"\${program}\"
        OUTPUT_VARIABLE text RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR \"ornivel could not write its desktop entry: \${failed}\")
    endif()
    file(WRITE \"\${entry}\" \"\${text}\")
")
