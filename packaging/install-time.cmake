# Runs at install time, when CMAKE_INSTALL_PREFIX is the prefix being installed to
# (DESTDIR excluded: file(INSTALL) adds it itself).

function(talvira_absolute out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A string value of a desktop entry: backslash and control characters are escaped.
function(talvira_desktop_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The program of an Exec line: quoted when it holds anything but plain path characters,
# with the characters special inside quotes escaped; % is doubled as it starts field codes.
function(talvira_desktop_exec out program)
  string(REPLACE "%" "%%" program "${program}")
  if(program MATCHES "[^A-Za-z0-9/._+%-]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
    set(program "\"${program}\"")
  endif()
  talvira_desktop_string(program "${program}")
  set(${out} "${program}" PARENT_SCOPE)
endfunction()

talvira_absolute(_bindir "${TALVIRA_BINDIR}")
talvira_absolute(_datadir "${TALVIRA_DATADIR}")

talvira_desktop_exec(TALVIRA_DESKTOP_EXEC "${_bindir}/talvira")
talvira_desktop_string(TALVIRA_DESKTOP_PATH "${_datadir}/talvira")
set(_entry "${TALVIRA_STAGING_DIR}/${TALVIRA_APP_ID}.desktop")
configure_file("${TALVIRA_DESKTOP_TEMPLATE}" "${_entry}" @ONLY)
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES "${_entry}")

# The editor's entry: a file manager passes the folder it is opened on.
talvira_desktop_exec(TALVIRA_EDITOR_EXEC "${_bindir}/talvira-editor")
set(_editor_entry "${TALVIRA_STAGING_DIR}/${TALVIRA_APP_ID}Editor.desktop")
configure_file("${TALVIRA_EDITOR_DESKTOP_TEMPLATE}" "${_editor_entry}" @ONLY)
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES "${_editor_entry}")
