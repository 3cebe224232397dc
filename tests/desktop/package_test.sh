#!/usr/bin/env bash
# Builds the Debian package from the build folder as the README says and checks its file list
# and its dependencies.
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
package=$(echo "$work"/zarnek_*_amd64.deb)
[ -f "$package" ] || { echo "no package in $work"; ls "$work"; exit 1; }

files=$(dpkg-deb -c "$package" | awk '{print $6}')
app_id=org.zarnek.Zarnek
for file in ./usr/bin/zarnek ./usr/bin/zarnek-cli ./usr/libexec/zarnek/zarnek-render \
            ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/mime/packages/$app_id.xml \
            ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
            ./usr/share/doc/zarnek/examples/rectangle.ZRK ./usr/share/doc/zarnek/copyright; do
  grep -qx "$file" <<<"$files" || { echo "missing from the package: $file"; exit 1; }
done
if grep -v '^\./usr/' <<<"$files" | grep -qv '^\./$'; then
  echo "files outside /usr:"; grep -v '^\./usr/' <<<"$files"; exit 1
fi

# The libraries come from the programs themselves, not from a list kept by hand.
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
               libgmp10 libmpfr6; do
  grep -q "\b$library (>=" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$package" Package)" = zarnek ]
echo "package checked"
