# Installing Kelvra as a desktop program. The program folder goes to lib/kelvra under
# the prefix (the executable, Data/, Temp/ and the help file, the layout the program
# expects beside itself), a launcher to bin, the desktop entry and the icons to share.
# The entry takes the files a file manager opens with Kelvra (pages and pictures).
# Without a prefix of its own the install goes to the user's ~/.local, where the menus
# of the common desktops look and where Data/ stays writable for Links.dra.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
endif()

set(KELVRA_INSTALL_PROGRAM_DIR lib/kelvra)

install(TARGETS kelvra RUNTIME DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/DodavEdaz.hlp DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR})
install(DIRECTORY DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR}/Data)
install(DIRECTORY DESTINATION ${KELVRA_INSTALL_PROGRAM_DIR}/Temp)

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

# The desktop entry names the launcher by its absolute path, which is known only when
# installing (cmake --install --prefix may differ from the configured prefix).
install(CODE "set(KELVRA_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/desktop/kelvra.desktop.in\")
set(KELVRA_DESKTOP_STAGE \"${CMAKE_BINARY_DIR}/desktop-entry\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop/install-desktop-entry.cmake)
