# The desktop package: what `make install` puts where, and the Debian package of it
# (`make deb`, CPack). The program finds its assets in share/plimbo/assets beside its bin/.
include(GNUInstallDirs)
set(PLIMBO_APP_ID org.plimbo.icecream)

add_executable(icons ${CMAKE_SOURCE_DIR}/tools/icons/icons.cpp ${CMAKE_SOURCE_DIR}/platform/os/icon.cpp)
target_include_directories(icons PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(icons PRIVATE ${PLIMBO_WARNINGS})
target_link_libraries(icons PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_dir ${CMAKE_BINARY_DIR}/desktop-icons)
add_custom_command(OUTPUT ${icon_dir}/scalable/apps/${PLIMBO_APP_ID}.svg
  COMMAND icons ${CMAKE_SOURCE_DIR}/assets/sprites/mascot.svg ${icon_dir} ${PLIMBO_APP_ID}
  DEPENDS icons ${CMAKE_SOURCE_DIR}/assets/sprites/mascot.svg VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_dir}/scalable/apps/${PLIMBO_APP_ID}.svg)

# The installed settings: the build's, with the desktop's own values put over them (no
# adverts: our local ad networks are stand-ins that only a phone build replaces).
set(package_settings ${CMAKE_BINARY_DIR}/package-settings.json)
add_custom_command(OUTPUT ${package_settings}
  COMMAND ${CMAKE_COMMAND} -DBASE=${CMAKE_SOURCE_DIR}/assets/settings.json -DOVER=${CMAKE_SOURCE_DIR}/packaging/settings.json
          -DOUT=${package_settings} -P ${CMAKE_SOURCE_DIR}/web/merge-settings.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/settings.json ${CMAKE_SOURCE_DIR}/packaging/settings.json ${CMAKE_SOURCE_DIR}/web/merge-settings.cmake
  VERBATIM)
add_custom_target(package_settings ALL DEPENDS ${package_settings})

install(TARGETS plimbo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plimbo/assets
  PATTERN "*.md" EXCLUDE PATTERN "settings.json" EXCLUDE)
install(FILES ${package_settings} DESTINATION ${CMAKE_INSTALL_DATADIR}/plimbo/assets RENAME settings.json)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PLIMBO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PLIMBO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_PACKAGE_NAME plimbo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Plimbo")
set(CPACK_PACKAGE_CONTACT "Plimbo <feedback@plimbo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "children's game: make, decorate and eat your own ice cream")
set(CPACK_PACKAGE_DESCRIPTION "Pick a treat (two cones, two cups, a tall waffle cone or a slush), make it at
the machine, decorate it, take a photo of it and eat it up. Made for young
children: big buttons, no reading needed, mouse or touch screen.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://plimbo.org")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links (SDL2 and its image, mixer and text libraries, the C++
# runtime) come from dpkg-shlibdeps; the font and the link opener are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_GENERATOR DEB)
include(CPack)

# A sanitizer build checks the code, not what is shipped: the package is tested once, in the
# ordinary build.
if(PLIMBO_TESTS AND NOT PLIMBO_SANITIZE)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME package.desktop_entry COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/${PLIMBO_APP_ID}.desktop)
  add_test(NAME package.metainfo COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_SOURCE_DIR}/packaging/${PLIMBO_APP_ID}.metainfo.xml)
  add_test(NAME package.installed_and_packaged
    COMMAND ${CMAKE_SOURCE_DIR}/packaging/test-package.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test)
  set_tests_properties(package.installed_and_packaged PROPERTIES TIMEOUT 300)
endif()
