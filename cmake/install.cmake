# Installing Kelvra as a desktop program. The program folder goes to lib/kelvra under
# the prefix (the executable and the help file, the layout the program expects beside
# itself), a launcher to bin, the desktop entry, the icons, the AppStream data and the
# manual page to share. The entry takes the files a file manager opens with Kelvra (pages
# and pictures).
#
# Without a prefix of its own the install goes to the user's ~/.local, where the menus
# of the common desktops look; its program folder has Data/ and Temp/, writable by the
# user, for Links.dra and the temporary copies. KELVRA_SHARED_PROGRAM_FOLDER makes the
# install for every user that the Debian package is (debian/rules): the program folder
# has no Data/ or Temp/, and each user's saved URLs and temporary copies live in that
# user's own folders (src/formats/userfiles.h).

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()
option(KELVRA_SHARED_PROGRAM_FOLDER
       "Install a program folder shared by every user, without Data/ and Temp/" OFF)

# The name the desktop knows Kelvra by: its desktop entry and its AppStream data, from
# the maker's domain (kelvra.example) reversed.
set(KELVRA_APP_ID example.kelvra.Kelvra)
set(KELVRA_INSTALL_PROGRAM_DIR lib/kelvra)

install(TARGETS kelvra RUNTIME DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/DodavEdaz.hlp DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR})
if(NOT KELVRA_SHARED_PROGRAM_FOLDER)
  install(DIRECTORY DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR}/Data)
  install(DIRECTORY DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR}/Temp)
endif()

install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/desktop/kelvra-launcher.sh
        DESTINATION bin RENAME kelvra)
# The icon drawn for 64 x 64 and for 128 x 128 pixels, and its scalable source for any
# other size.
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kelvra.png
        DESTINATION share/icons/hicolor/64x64/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kelvra@2x.png
        DESTINATION share/icons/hicolor/128x128/apps RENAME kelvra.png)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kelvra.svg
        DESTINATION share/icons/hicolor/scalable/apps)
# What software centres show of Kelvra, and its manual page.
install(FILES ${CMAKE_SOURCE_DIR}/data/${KELVRA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/docs/kelvra.1 DESTINATION share/man/man1)

# The desktop entry names the launcher by its absolute path, which is known only when
# installing (cmake --install --prefix may differ from the configured prefix).
install(CODE "set(KELVRA_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/desktop/kelvra.desktop.in\")
set(KELVRA_DESKTOP_STAGE \"${CMAKE_BINARY_DIR}/desktop-entry\")
set(KELVRA_DESKTOP_ID \"${KELVRA_APP_ID}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop/install-desktop-entry.cmake)
