# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts beside the two executables: the menu entry, the AppStream
# metadata, the man pages and the icon. The Debian package (debian/) is built from this
# install; what only a Debian package holds (its copyright file, its changelog) dh adds
# itself. The icon's PNG sizes are committed, made from the SVG with rsvg-convert
# (packaging/icons/make-pngs.sh), so building needs no SVG renderer.
include(GNUInstallDirs)

set(almavera_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(almavera_app_id io.github.almavera.Almavera)

install(FILES ${almavera_packaging}/${almavera_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${almavera_packaging}/${almavera_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${almavera_packaging}/almavera.1 ${almavera_packaging}/almavera-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${almavera_packaging}/icons/almavera.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${almavera_packaging}/icons/almavera-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME almavera.png)
endforeach()
