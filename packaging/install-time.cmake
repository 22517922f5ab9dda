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
talvira_absolute(_libexecdir "${TALVIRA_LIBEXECDIR}")

# The folder launcher names the program in single quotes, each quote in its path as '\''.
string(REPLACE "'" "'\\''" TALVIRA_PROGRAM_QUOTED "${_bindir}/talvira")
set(_launcher "${TALVIRA_STAGING_DIR}/talvira-open-folder")
configure_file("${TALVIRA_LAUNCHER_TEMPLATE}" "${_launcher}" @ONLY)
file(INSTALL DESTINATION "${_libexecdir}/talvira" TYPE PROGRAM FILES "${_launcher}")

talvira_desktop_exec(TALVIRA_DESKTOP_EXEC "${_bindir}/talvira")
talvira_desktop_exec(TALVIRA_OPEN_FOLDER_EXEC "${_libexecdir}/talvira/talvira-open-folder")
talvira_desktop_string(TALVIRA_DESKTOP_PATH "${_datadir}/talvira")
# The menu entry, and the file manager's "Open in Talvira" for a folder, which starts the
# launcher with the folder as one argument.
set(_entries)
foreach(_template IN LISTS TALVIRA_DESKTOP_TEMPLATES)
  get_filename_component(_name "${_template}" NAME_WLE)
  set(_entry "${TALVIRA_STAGING_DIR}/${_name}")
  configure_file("${_template}" "${_entry}" @ONLY)
  list(APPEND _entries "${_entry}")
endforeach()
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES ${_entries})

# The editor's entry: `talvira-editor FOLDER` opens the quiz in that folder.
talvira_desktop_exec(TALVIRA_EDITOR_EXEC "${_bindir}/talvira-editor")
set(_editor_entry "${TALVIRA_STAGING_DIR}/${TALVIRA_APP_ID}Editor.desktop")
configure_file("${TALVIRA_EDITOR_DESKTOP_TEMPLATE}" "${_editor_entry}" @ONLY)
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES "${_editor_entry}")
