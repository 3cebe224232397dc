#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop entry and the metainfo, and
# checks that a data file resolves to the program through the installed file type alone.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
data=$prefix/share
app_id=org.zarnek.Zarnek
mime_type=application/x-zarnek-section

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/zarnek bin/zarnek-cli libexec/zarnek/zarnek-render share/applications/$app_id.desktop \
            share/metainfo/$app_id.metainfo.xml share/mime/packages/$app_id.xml \
            share/icons/hicolor/scalable/apps/$app_id.svg share/doc/zarnek/examples/rectangle.ZRK; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
  identify -format '%w %h\n' "$data/icons/hicolor/${size}x$size/apps/$app_id.png" |
    grep -qx "$size $size" || { echo "icon $size is not $size x $size"; exit 1; }
done

desktop-file-validate "$data/applications/$app_id.desktop"
appstreamcli validate --no-net "$data/metainfo/$app_id.metainfo.xml"
grep -qx 'Exec=zarnek %f' "$data/applications/$app_id.desktop"

# The installed programs run from the prefix.
"$prefix/bin/zarnek-cli" calc "$source/examples/rectangle.ZRK" >/dev/null
"$prefix/bin/zarnek-cli" figure "$source/examples/rectangle.ZRK" -o "$work/rectangle.png"
[ -s "$work/rectangle.png" ] || { echo "figure wrote no image"; exit 1; }
QT_QPA_PLATFORM=offscreen "$prefix/bin/zarnek" --help | grep -q 'ZRK'

# A desktop of our own: only the temporary folders, no desktop environment to ask.
export XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_DIRS=$data XDG_CONFIG_DIRS=$work/etc/xdg
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS"
update-mime-database "$data/mime"
update-desktop-database "$data/applications"

mkdir "$work/files"
cp "$source/examples/rectangle.ZRK" "$work/files/upper.ZRK"
cp "$source/examples/rectangle.ZRK" "$work/files/lower.zrk"
for file in upper.ZRK lower.zrk; do
  found=$(xdg-mime query filetype "$work/files/$file")
  [ "$found" = "$mime_type" ] || { echo "$file: $found instead of $mime_type"; exit 1; }
done
cp "$source/examples/plate-girder.zarnek" "$work/files/girder.zarnek"
found=$(xdg-mime query filetype "$work/files/girder.zarnek")
[ "$found" = application/x-zarnek+json ] || { echo "girder.zarnek: $found"; exit 1; }
for type in "$mime_type" application/x-zarnek+json; do
  handler=$(xdg-mime query default "$type")
  [ "$handler" = "$app_id.desktop" ] || { echo "$type handler: '$handler' instead of $app_id.desktop"; exit 1; }
done
echo "installed and resolved"
