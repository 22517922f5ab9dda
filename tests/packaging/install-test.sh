#!/usr/bin/env bash
# `cmake --install` into temporary prefixes: every file lands in its place, the menu entry
# names the prefix installed to (never a DESTDIR staging folder), the validators accept the
# installed metadata, the installed checker finds the installed map, and launching the entry
# as a desktop does starts the installed program in the installed data folder.
# Usage: install-test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=$1 SOURCE_DIR=$2
. "$SOURCE_DIR/tests/packaging/common.sh"
need cmake desktop-file-validate appstreamcli gio man file xdg-mime update-desktop-database
need_xlib

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A space in the prefix makes the Exec line need quoting.
prefix="$work/opt dir/talvira"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install"; }

for program in talvira talvira-quizcheck talvira-editor; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program missing or not executable"
done
diff -r "$SOURCE_DIR/data/mapo" "$prefix/share/talvira/mapo" || fail "share/talvira/mapo differs from data/mapo"
for file in map.jpg map-points.txt map-graph.txt; do
  cmp -s "$SOURCE_DIR/assets/$file" "$prefix/share/talvira/map/$file" || fail "share/talvira/map/$file missing or wrong"
done
for size in "${ICON_SIZES[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  cmp -s "$ICON_DIR/hicolor/${size}x${size}/apps/talvira.png" "$icon" || fail "icon $size missing or not the source icon: $icon"
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/${APP_ID}Editor.png"
  cmp -s "$ICON_DIR/hicolor/${size}x${size}/apps/talvira-editor.png" "$icon" || fail "editor icon $size missing or not the source icon: $icon"
done
[ "$(desktop_value "$prefix/share/applications/${APP_ID}Editor.desktop" Icon)" = "${APP_ID}Editor" ] || fail "the editor's entry does not name its own icon"
check_documentation "$prefix/share"
check_installed_checker "$prefix/bin" "$prefix/share/talvira" "$work/routes"
metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
entry="$prefix/share/applications/$APP_ID.desktop"
[ -f "$metainfo" ] || fail "metainfo missing"
[ -f "$entry" ] || fail "desktop entry missing"

exec_line=$(desktop_value "$entry" Exec)
path_line=$(desktop_value "$entry" Path)
[ "$exec_line" = "\"$prefix/bin/talvira\"" ] || fail "Exec=$exec_line, expected the quoted $prefix/bin/talvira"
[ "$path_line" = "$prefix/share/talvira" ] || fail "Path=$path_line, expected $prefix/share/talvira"

# "Open in Talvira" and "Open in the quiz editor" on a folder, in each file manager's own kind
# of folder action, each naming the installed launcher or editor; no desktop entry of the
# package lists folders.
share="$prefix/share"
open_quiz="\"$prefix/libexec/talvira/talvira-open-folder\" %f"
open_editor="\"$prefix/bin/talvira-editor\" %f"
for action in "$APP_ID.OpenFolder|$open_quiz|Открыть в Тальвире" "${APP_ID}Editor.OpenFolder|$open_editor|Открыть в редакторе викторин Тальвиры"; do
  IFS='|' read -r id exec name <<<"$action"
  for file in kio/servicemenus/$id.desktop file-manager/actions/$id.desktop Thunar/sendto/$id.desktop nemo/actions/$id.nemo_action; do
    [ -f "$share/$file" ] || fail "the folder action $file is missing"
    grep -qxF "Name[ru]=$name" "$share/$file" || fail "$file: no Russian name $name"
  done
  [ "$(sed -n 's/^Exec=//p' "$share/kio/servicemenus/$id.desktop")" = "$exec" ] || fail "$id servicemenu: Exec"
  [ "$(sed -n 's/^Exec=//p' "$share/file-manager/actions/$id.desktop")" = "$exec" ] || fail "$id file-manager action: Exec"
  [ "$(desktop_value "$share/Thunar/sendto/$id.desktop" Exec)" = "$exec" ] || fail "$id Send To entry: Exec"
  [ "$(sed -n 's/^Exec=//p' "$share/nemo/actions/$id.nemo_action")" = "${exec%\%f}%F" ] || fail "$id Nemo action: Exec"
  validate desktop-file-validate "$share/Thunar/sendto/$id.desktop"
done
grep -qx "exec '$prefix/bin/talvira'" "$prefix/libexec/talvira/talvira-open-folder" || fail "the folder launcher does not start $prefix/bin/talvira"
folder_entry="$share/Thunar/sendto/$APP_ID.OpenFolder.desktop"
extension="$share/nautilus-python/extensions/talvira_folder_actions.py"
grep -qxF "OPEN_FOLDER = \"$prefix/libexec/talvira/talvira-open-folder\"" "$extension" \
  && grep -qxF "EDITOR = \"$prefix/bin/talvira-editor\"" "$extension" || fail "the Nautilus extension is missing or names other programs"
listing=$(grep -l 'inode/directory' "$share/applications/"*.desktop)
[ -z "$listing" ] || fail "desktop entries that would open every folder: $listing"
check_default_folder_handler "$share"

validate desktop-file-validate "$entry"
validate appstreamcli validate --no-net "$metainfo"
# The editor's own entry and component, beside the quiz's.
editor_entry="$prefix/share/applications/${APP_ID}Editor.desktop"
editor_metainfo="$prefix/share/metainfo/${APP_ID}Editor.metainfo.xml"
[ -f "$editor_entry" ] && [ -f "$editor_metainfo" ] || fail "the editor's desktop entry or metainfo is missing"
[ "$(desktop_value "$editor_entry" Exec)" = "\"$prefix/bin/talvira-editor\" %f" ] \
  || fail "editor Exec=$(desktop_value "$editor_entry" Exec), expected the quoted $prefix/bin/talvira-editor %f"
validate desktop-file-validate "$editor_entry"
validate appstreamcli validate --no-net "$editor_metainfo"
validate appstreamcli validate-tree --no-net "$prefix"

# DESTDIR staging, as a package build does: files go below DESTDIR, the entry names the prefix.
DESTDIR="$work/stage" cmake --install "$BUILD_DIR" --prefix /opt/talvira >"$work/stage.log" 2>&1 \
  || { cat "$work/stage.log"; fail "cmake --install with DESTDIR"; }
staged="$work/stage/opt/talvira/share/applications/$APP_ID.desktop"
[ -x "$work/stage/opt/talvira/bin/talvira" ] || fail "DESTDIR install: bin/talvira missing"
[ "$(desktop_value "$staged" Exec)" = /opt/talvira/bin/talvira ] || fail "DESTDIR install: Exec=$(desktop_value "$staged" Exec)"
[ "$(desktop_value "$staged" Path)" = /opt/talvira/share/talvira ] || fail "DESTDIR install: Path=$(desktop_value "$staged" Path)"
[ "$(desktop_value "$work/stage/opt/talvira/share/Thunar/sendto/$APP_ID.OpenFolder.desktop" Exec)" = "/opt/talvira/libexec/talvira/talvira-open-folder %f" ] \
  || fail "DESTDIR install: the folder action's Exec"

# Launch through the entry, as a desktop menu does, and look at where the program runs.
in_session bash "$SOURCE_DIR/tests/packaging/launch-entry.sh" \
  "$entry" "$prefix/bin/talvira" "$prefix/share/talvira" "$XWIN" || fail "launching the installed entry"
# A folder opened from the file manager: the program starts in it and shows its quiz.
status=0
bash "$SESSION" --wm --a11y -- /usr/bin/python3 "$SOURCE_DIR/tests/packaging/open-folder.py" \
  "$folder_entry" "$prefix/bin/talvira" "$work" "$XWIN" || status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 0 ] || fail "opening a folder with the folder entry"
echo "PASS"
