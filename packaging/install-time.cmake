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
talvira_desktop_string(TALVIRA_DESKTOP_PATH "${_datadir}/talvira")
talvira_desktop_exec(TALVIRA_EDITOR_EXEC "${_bindir}/talvira-editor")
# The menu entries of the quiz and of the editor (`talvira-editor FOLDER` opens the quiz in it).
set(_entries)
foreach(_template IN LISTS TALVIRA_DESKTOP_TEMPLATES)
  get_filename_component(_name "${_template}" NAME_WLE)
  set(_entry "${TALVIRA_STAGING_DIR}/${_name}")
  configure_file("${_template}" "${_entry}" @ONLY)
  list(APPEND _entries "${_entry}")
endforeach()
file(INSTALL DESTINATION "${_datadir}/applications" TYPE FILE FILES ${_entries})

# "Open in Talvira" and "Open in the quiz editor" on a folder. A desktop entry that lists
# inode/directory becomes the default way to open every folder wherever no mimeapps.list names
# a file manager (XFCE, LXDE, LXQt, KDE, no desktop named, or any desktop without its file
# manager), so they are not desktop entries: each file manager's own kind of folder action,
# which xdg-mime and gio never consider. Dolphin reads kio/servicemenus, Nemo nemo/actions,
# PCManFM, PCManFM-Qt and Caja (with caja-actions) file-manager/actions, Thunar its Send To
# entries in Thunar/sendto.
function(talvira_folder_action id name name_ru comment comment_ru icon exec)
  set(ACTION_NAME "${name}")
  set(ACTION_NAME_RU "${name_ru}")
  set(ACTION_COMMENT "${comment}")
  set(ACTION_COMMENT_RU "${comment_ru}")
  set(ACTION_ICON "${icon}")
  set(ACTION_EXEC "${exec}")
  foreach(_kind IN ITEMS "kio-servicemenu.desktop|kio/servicemenus|${id}.desktop"
                         "file-manager-action.desktop|file-manager/actions|${id}.desktop"
                         "thunar-sendto.desktop|Thunar/sendto|${id}.desktop"
                         "nemo.nemo_action|nemo/actions|${id}.nemo_action")
    string(REPLACE "|" ";" _kind "${_kind}")
    list(GET _kind 0 _template)
    list(GET _kind 1 _folder)
    list(GET _kind 2 _file)
    string(REPLACE "/" "-" _staged "${_folder}")
    set(_out "${TALVIRA_STAGING_DIR}/${_staged}/${_file}")
    configure_file("${TALVIRA_FOLDER_ACTION_TEMPLATES}/${_template}.in" "${_out}" @ONLY)
    file(INSTALL DESTINATION "${_datadir}/${_folder}" TYPE FILE FILES "${_out}")
  endforeach()
endfunction()

set(_quiz_name "Open in Talvira")
set(_quiz_name_ru "Открыть в Тальвире")
set(_quiz_comment "Starts the route quiz on the quiz in this folder, the one in its mapo folder")
set(_quiz_comment_ru "Запускает викторину маршрутов на викторине из этой папки (из её папки mapo)")
set(_editor_name "Open in the Talvira quiz editor")
set(_editor_name_ru "Открыть в редакторе викторин Тальвиры")
set(_editor_comment "Opens the quiz in this folder, the one in its mapo folder, in the quiz editor")
set(_editor_comment_ru "Открывает викторину из этой папки (из её папки mapo) в редакторе викторин")
set(_open_folder "${_libexecdir}/talvira/talvira-open-folder")
talvira_desktop_exec(_open_folder_exec "${_open_folder}")
talvira_folder_action("${TALVIRA_APP_ID}.OpenFolder" "${_quiz_name}" "${_quiz_name_ru}"
  "${_quiz_comment}" "${_quiz_comment_ru}" "${TALVIRA_APP_ID}" "${_open_folder_exec}")
talvira_folder_action("${TALVIRA_APP_ID}Editor.OpenFolder" "${_editor_name}" "${_editor_name_ru}"
  "${_editor_comment}" "${_editor_comment_ru}" "${TALVIRA_APP_ID}Editor" "${TALVIRA_EDITOR_EXEC}")

# A Python string literal: backslash, quote and control characters escaped.
function(talvira_python_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The same two actions in Nautilus, which offers actions only through extensions: one of
# nautilus-python's, starting the same launcher and editor.
set(_editor "${_bindir}/talvira-editor")
set(_icon "${TALVIRA_APP_ID}")
set(_editor_icon "${TALVIRA_APP_ID}Editor")
foreach(_name IN ITEMS open_folder editor icon editor_icon quiz_name quiz_name_ru quiz_comment quiz_comment_ru
                       editor_name editor_name_ru editor_comment editor_comment_ru)
  string(TOUPPER "${_name}" _key)
  talvira_python_string(TALVIRA_PY_${_key} "${_${_name}}")
endforeach()
set(_extension "${TALVIRA_STAGING_DIR}/nautilus-python/talvira_folder_actions.py")
configure_file("${TALVIRA_NAUTILUS_TEMPLATE}" "${_extension}" @ONLY)
file(INSTALL DESTINATION "${_datadir}/nautilus-python/extensions" TYPE FILE FILES "${_extension}")
