#!/usr/bin/env bash
# Builds the .deb with cpack into a temporary folder and looks at it without installing it:
# lintian's verdict, its control fields, that Depends names the package of every library the
# programs link plus the fonts they map to, its file layout and documentation, that the
# unpacked checker finds the unpacked map, and that the unpacked program, started in its
# unpacked data folder, shows its window and ends with exit status 0 when that is closed.
# Usage: deb-test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
BUILD_DIR=$1 SOURCE_DIR=$2
. "$SOURCE_DIR/tests/packaging/common.sh"
need cpack dpkg-deb dpkg-shlibdeps readelf ldconfig lintian man file desktop-file-validate
need_xlib

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb="$work/out/talvira_1.0.0_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }

# Every error and warning fails; informational tags are shown for the record.
echo "\$ lintian --display-info --fail-on error,warning $(basename "$deb")"
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" || lintian_status=$?
echo "(exit status $lintian_status)"
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = talvira ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.0.0 ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
depends_names=" $(echo "$depends" | sed 's/([^)]*)//g; s/[,|]/ /g') "
has_dependency() { [ -n "$1" ] && [[ "$depends_names" == *" $1 "* ]]; }

# The package owning a library file; dpkg may know it under /lib or /usr/lib (merged /usr).
owner_of() {
  local real candidate
  real=$(readlink -f "$1")
  for candidate in "$1" "$real" "${real#/usr}" "/usr$1"; do
    dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1 | grep . && return
  done
}

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
program="$root/usr/bin/talvira"
[ -x "$program" ] || fail "usr/bin/talvira missing"

# The package of every library the programs link, as this machine's dpkg knows it.
for soname in $(readelf -d "$program" "$root/usr/bin/talvira-quizcheck" "$root/usr/bin/talvira-editor" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
  library=$(ldconfig -p | awk -v so="$soname" '$1 == so && /x86-64/ { print $NF; exit }')
  [ -n "$library" ] || fail "cannot find $soname"
  owner=$(owner_of "$library")
  [ -n "$owner" ] || fail "no package owns $library"
  has_dependency "$owner" || fail "Depends lacks $owner, which provides $soname"
  echo "links $soname from $owner: listed"
done
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo fonts-dejavu-core fonts-liberation; do
  has_dependency "$package" || fail "Depends lacks $package"
done
# Qt's Wayland platform would make every desktop that installs the program run it natively.
! has_dependency qt6-wayland || fail "Depends names qt6-wayland"

entry="$root/usr/share/applications/$APP_ID.desktop"
[ -f "$entry" ] || fail "desktop entry missing"
[ "$(desktop_value "$entry" Exec)" = /usr/bin/talvira ] || fail "Exec=$(desktop_value "$entry" Exec)"
[ "$(desktop_value "$entry" Path)" = /usr/share/talvira ] || fail "Path=$(desktop_value "$entry" Path)"
folder_action="$root/usr/share/Thunar/sendto/$APP_ID.OpenFolder.desktop"
[ "$(desktop_value "$folder_action" Exec)" = "/usr/libexec/talvira/talvira-open-folder %f" ] || fail "the folder action is missing or wrong"
[ "$(desktop_value "$root/usr/share/Thunar/sendto/${APP_ID}Editor.OpenFolder.desktop" Exec)" = "/usr/bin/talvira-editor %f" ] \
  || fail "the editor's folder action is missing or wrong"
for file in kio/servicemenus file-manager/actions; do
  [ -f "$root/usr/share/$file/$APP_ID.OpenFolder.desktop" ] && [ -f "$root/usr/share/$file/${APP_ID}Editor.OpenFolder.desktop" ] \
    || fail "the folder actions in $file are missing"
done
[ -x "$root/usr/libexec/talvira/talvira-open-folder" ] || fail "the folder launcher is missing"
# Nautilus's actions: the extension for nautilus-python, which the package recommends.
extension="$root/usr/share/nautilus-python/extensions/talvira_folder_actions.py"
grep -qxF 'OPEN_FOLDER = "/usr/libexec/talvira/talvira-open-folder"' "$extension" \
  && grep -qxF 'EDITOR = "/usr/bin/talvira-editor"' "$extension" || fail "the Nautilus extension is missing or names other programs"
[ "$(field Recommends)" = python3-nautilus ] || fail "Recommends: $(field Recommends), expected python3-nautilus"
validate desktop-file-validate "$folder_action"
! grep -l 'inode/directory' "$root/usr/share/applications/"*.desktop || fail "a desktop entry of the package lists folders"
[ -f "$root/usr/share/metainfo/$APP_ID.metainfo.xml" ] || fail "metainfo missing"
[ -x "$root/usr/bin/talvira-editor" ] || fail "usr/bin/talvira-editor missing"
[ "$(desktop_value "$root/usr/share/applications/${APP_ID}Editor.desktop" Exec)" = "/usr/bin/talvira-editor %f" ] \
  || fail "the editor's entry is missing or its Exec is wrong"
[ -f "$root/usr/share/metainfo/${APP_ID}Editor.metainfo.xml" ] || fail "the editor's metainfo is missing"
[ -d "$root/usr/share/talvira" ] || fail "usr/share/talvira missing"
diff -r "$SOURCE_DIR/data/mapo" "$root/usr/share/talvira/mapo" || fail "the packaged mapo differs from data/mapo"
for file in map.jpg map-points.txt map-graph.txt; do
  cmp -s "$SOURCE_DIR/assets/$file" "$root/usr/share/talvira/map/$file" || fail "packaged map/$file missing or wrong"
done
for size in "${ICON_SIZES[@]}"; do
  cmp -s "$ICON_DIR/hicolor/${size}x${size}/apps/talvira.png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png" \
    || fail "packaged icon $size missing or wrong"
  cmp -s "$ICON_DIR/hicolor/${size}x${size}/apps/talvira-editor.png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}Editor.png" \
    || fail "packaged editor icon $size missing or wrong"
done
check_documentation "$root/usr/share"
check_installed_checker "$root/usr/bin" "$root/usr/share/talvira" "$work/routes"
if dpkg-deb -c "$deb" | grep -q -e "$work" -e _CPack_Packages; then
  fail "the package holds staging paths"
fi

cd "$root/usr/share/talvira" || fail "cd"
status=0
in_session bash "$SOURCE_DIR/tests/packaging/run-and-close.sh" \
  "$program" "$(desktop_value "$entry" StartupWMClass)" "$XWIN" || status=$?
[ "$status" -eq 0 ] || fail "the unpacked program ended with status $status"
echo "PASS"
