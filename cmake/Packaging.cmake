# What `cmake --install` puts beside the two executables, and the Debian package that
# CPack makes of it. The icon's PNG sizes are committed, made from the SVG with
# rsvg-convert (packaging/icons/make-pngs.sh), so building needs no SVG renderer.
include(GNUInstallDirs)

set(almavera_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(almavera_app_id io.github.almavera.Almavera)

install(FILES ${almavera_packaging}/${almavera_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${almavera_packaging}/${almavera_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${almavera_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${almavera_packaging}/almavera.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME almavera)

# Debian keeps man pages and the changelog compressed, without the name and time stamp
# that would make every build's package differ (gzip -n).
set(almavera_compressed ${PROJECT_BINARY_DIR}/packaging)
set(almavera_compressed_files)
foreach(file almavera.1 almavera-render.1 changelog)
  add_custom_command(OUTPUT ${almavera_compressed}/${file}.gz
                     COMMAND ${CMAKE_COMMAND} -E copy ${almavera_packaging}/${file} ${almavera_compressed}/${file}
                     COMMAND gzip -9nf ${almavera_compressed}/${file}
                     DEPENDS ${almavera_packaging}/${file} VERBATIM)
  list(APPEND almavera_compressed_files ${almavera_compressed}/${file}.gz)
endforeach()
add_custom_target(almavera_compressed_docs ALL DEPENDS ${almavera_compressed_files})
install(FILES ${almavera_compressed}/almavera.1.gz ${almavera_compressed}/almavera-render.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${almavera_compressed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.Debian.gz)
install(FILES ${almavera_packaging}/icons/almavera.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${almavera_packaging}/icons/almavera-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME almavera.png)
endforeach()

set(CPACK_PACKAGE_NAME almavera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision, the version of packaging/changelog's latest entry.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-page year calendar with a photograph")
# The control file keeps these lines as they stand, so each stays within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [=[
Almavera lays out a year on one page: the year as a title, the twelve months
as small month grids under their Italian names, and a frame holding a
photograph. Pick the year, load a BMP or JPEG picture at its own size or
stretched to the frame, and set the fonts and background colours. The page
comes in a portrait and a landscape layout, each in a window of its own.

The page is saved as a BMP or JPEG picture or printed, exactly as the window
shows it. The almavera-render command makes the same pages without a display,
for scripts and for several years at once.]=])
set(CPACK_PACKAGE_CONTACT "Almavera developers <posta@almavera.example>")
# The site that the application id io.github.almavera.Almavera names, as the metainfo says.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://almavera.github.io/)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries (Qt 6, libjpeg62-turbo, the C++ runtime) come from dpkg-shlibdeps; the
# faces that stand for "MS Sans Serif" and "MS Serif" and Qt's translations of its own
# dialogs are no library, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
