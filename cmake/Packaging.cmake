# What `cmake --install` puts beside the two executables, and the Debian package that
# CPack makes of it. The icon's PNG sizes are committed, made from the SVG with
# rsvg-convert (packaging/icons/make-pngs.sh), so building needs no SVG renderer.
include(GNUInstallDirs)

set(almavera_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(almavera_app_id io.github.almavera.Almavera)

install(FILES ${almavera_packaging}/${almavera_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${almavera_packaging}/${almavera_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${almavera_packaging}/almavera-render.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${almavera_packaging}/icons/almavera.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${almavera_packaging}/icons/almavera-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME almavera.png)
endforeach()

set(CPACK_PACKAGE_NAME almavera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-page year calendar with a photograph")
set(CPACK_PACKAGE_DESCRIPTION
    "Almavera makes a one-page year calendar with a photograph, in a portrait or a landscape layout, and saves it as a BMP or JPEG picture or prints it. almavera-render makes the same pages from the command line, without a display.")
set(CPACK_PACKAGE_CONTACT "Almavera developers <posta@almavera.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries (Qt 6, libjpeg62-turbo, the C++ runtime) come from dpkg-shlibdeps; the
# faces that stand for "MS Sans Serif" and "MS Serif" are no library, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
