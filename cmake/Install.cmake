include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(header_dir ${CMAKE_INSTALL_INCLUDEDIR}/VEXAIges)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/VEXAIges)

# The installed tree finds its own libraries, wherever it is moved to.
set_target_properties(VEXAIges PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS VEXAToolkit VEXAIges EXPORT VEXAIgesTargets INCLUDES DESTINATION ${header_dir})
if(TARGET vexa-iges)
    file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(vexa-iges PROPERTIES INSTALL_RPATH $ORIGIN/${bin_to_lib})
    install(TARGETS vexa-iges)
endif()

install(DIRECTORY iges/PublicInterfaces/ toolkit DESTINATION ${header_dir}
    FILES_MATCHING PATTERN *.h PATTERN detail EXCLUDE)

install(EXPORT VEXAIgesTargets NAMESPACE VEXAIges:: DESTINATION ${package_dir})
write_basic_package_version_file(VEXAIgesConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/VEXAIgesConfig.cmake ${PROJECT_BINARY_DIR}/VEXAIgesConfigVersion.cmake
    DESTINATION ${package_dir})

file(RELATIVE_PATH pkgconfig_to_include ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/VEXAIges.pc.in VEXAIges.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/VEXAIges.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
