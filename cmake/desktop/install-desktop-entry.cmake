# Run by cmake --install: writes share/applications/<KELVRA_DESKTOP_ID>.desktop for the
# prefix being installed to. KELVRA_DESKTOP_TEMPLATE, KELVRA_DESKTOP_STAGE and
# KELVRA_DESKTOP_ID are set by install.cmake.

set(launcher "${CMAKE_INSTALL_PREFIX}/bin/kelvra")

# Exec takes a quoted argument: inside the quotes ", `, $ and \ are escaped with a
# backslash, and % is doubled as for every Exec value. The template adds %F: the files
# a file manager opens with Kelvra, as separate arguments.
set(exec_path "${launcher}")
string(REPLACE "\\" "\\\\" exec_path "${exec_path}")
string(REPLACE "\"" "\\\"" exec_path "${exec_path}")
string(REPLACE "`" "\\`" exec_path "${exec_path}")
string(REPLACE "$" "\\$" exec_path "${exec_path}")
string(REPLACE "%" "%%" exec_path "${exec_path}")
set(KELVRA_EXEC "\"${exec_path}\"")
set(KELVRA_TRY_EXEC "${launcher}")

file(MAKE_DIRECTORY "${KELVRA_DESKTOP_STAGE}")
set(entry "${KELVRA_DESKTOP_STAGE}/${KELVRA_DESKTOP_ID}.desktop")
configure_file("${KELVRA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${entry}")

# The file managers' "Open With" lists come from the folder's MIME cache, where there is
# one; renewing it adds Kelvra for the types its entry names.
set(applications "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications")
if(EXISTS "${applications}/mimeinfo.cache" AND "$ENV{DESTDIR}" STREQUAL "")
  find_program(KELVRA_DESKTOP_DATABASE_TOOL update-desktop-database)
  if(KELVRA_DESKTOP_DATABASE_TOOL)
    execute_process(COMMAND "${KELVRA_DESKTOP_DATABASE_TOOL}" -q "${applications}")
  endif()
endif()

# A desktop that keeps an icon cache for this theme folder would not see the new icon
# until the cache is renewed; where there is no cache, lookups read the folder itself.
set(icon_theme "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
if(EXISTS "${icon_theme}/icon-theme.cache" AND "$ENV{DESTDIR}" STREQUAL "")
  find_program(KELVRA_ICON_CACHE_TOOL gtk-update-icon-cache)
  if(KELVRA_ICON_CACHE_TOOL)
    execute_process(COMMAND "${KELVRA_ICON_CACHE_TOOL}" -q -t -f "${icon_theme}")
  endif()
endif()
