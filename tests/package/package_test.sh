#!/usr/bin/env bash
# The Debian package as users get it: built with CPack from this build tree,
# unpacked into a temporary root, its program run there with a home and XDG
# folders of its own, its desktop entry validated and lintian asked for
# errors and warnings.  It has no maintainer scripts (nothing is left behind
# in the "rc" state after removal) and depends on Qt's translations.
#   package_test.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/morivo_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no package written"

# Only the control file and the checksums: no maintainer script, no conffile.
control_members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '^\./$' | sort | tr '\n' ' ')
[[ $control_members == "./control ./md5sums " ]] || fail "control members: $control_members"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6widgets6 libqt6printsupport6 libcups2 libical3 qt6-translations-l10n; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/bin/morivo usr/share/morivo/holidays.txt usr/share/morivo/sample.cal usr/share/morivo/help/index.html \
            usr/lib/morivo/libmorivo-window.so usr/lib/morivo/modules/rokuyo.so usr/share/applications/morivo.desktop \
            usr/share/mime/packages/morivo.xml usr/share/man/man1/morivo.1.gz usr/share/doc/morivo/copyright; do
  [[ -e $root/$file ]] || fail "$file is not in the package"
done
# An installed program's folder is not writable: the settings go to XDG.
chmod a-w "$root/usr/bin"

mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/run"
chmod 700 "$work/run"
(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
   XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run" \
   "$root/usr/bin/morivo" "-export:i=$root/usr/share/morivo/sample.cal,o=$work/out.txt,r=2026/01/01-2026/01/31,m=A") ||
  fail "the installed program's batch export failed"
output=$(iconv -f CP932 -t UTF-8 "$work/out.txt")
# A public holiday from holidays.txt and series labels of the sample.
for expected in "元日" "成人の日" "燃えるごみ"; do
  grep -q "$expected" <<<"$output" || { echo "$output"; fail "\"$expected\" is not in the export of the sample"; }
done

desktop-file-validate "$root/usr/share/applications/morivo.desktop" || fail "desktop-file-validate"

lintian "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q "^[EW]:" "$work/lintian.log"; then
  cat "$work/lintian.log"
  fail "lintian reports errors or warnings"
fi
echo "package ok: $(basename "$deb")"
