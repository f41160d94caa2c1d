#!/usr/bin/env bash
# Makes the Debian package of a built tree, unpacks it with dpkg into a
# temporary folder as an install would lay it out, and checks what a desktop
# needs of it: the two programs and the helper that draws pages, the menu
# entry, the file type of ".vmr", the icons, the metainfo and the man pages,
# each where the desktop looks for it and valid by the desktop's own tools when
# they are installed.
# Usage: check_package.sh BUILD_DIR   (exit 77: skipped, a packaging tool is missing)
set -euo pipefail
build=$1
data=$(cd "$(dirname "$0")/../data" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(echo "$work"/out/vemora_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The value of key in a desktop entry or control file.
field() { sed -n "s/^$2=//p" "$1" | head -n 1; }

id=jp.kirobun.vemora
desktop=$root/usr/share/applications/$id.desktop
mime=$root/usr/share/mime/packages/$id.xml
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
for program in vemora vemora-cli; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is missing or not executable"
  [ -f "$root/usr/share/man/man1/$program.1.gz" ] || fail "the man page of $program is missing"
done
helper=$root/usr/libexec/vemora/vemora-render
[ -x "$helper" ] || fail "${helper#"$root"/} (the helper of vemora-cli render) is missing or not executable"
[ ! -e "$root/usr/bin/vemora-render" ] || fail "the helper vemora-render is installed as a user command"
for file in "$desktop" "$mime" "$metainfo"; do
  [ -f "$file" ] || fail "${file#"$root"/} is missing"
done
for size in 16 32 48 64 128 256; do
  [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "the ${size}px icon is missing"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the scalable icon is missing"
for file in copyright changelog.gz; do
  [ -f "$root/usr/share/doc/vemora/$file" ] || fail "usr/share/doc/vemora/$file is missing"
done
[ "$failures" -eq 0 ] || exit 1

# The package states what the window needs beyond its shared libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# The menu entry starts the packaged program on the file, under its own icon,
# for the file type that the package declares.
[ "$(field "$desktop" Exec)" = "vemora %f" ] || fail "Exec is not 'vemora %f'"
[ "$(field "$desktop" 'Name\[ja\]')" = "暦丸" ] || fail "Name[ja] is not 暦丸"
[[ "$(field "$desktop" Categories)" == *Office\;*Calendar\;* ]] || fail "Categories lack Office;Calendar;"
[ "$(field "$desktop" Icon)" = "$id" ] || fail "Icon is not the installed icon $id"
[ "$(field "$desktop" MimeType)" = "application/x-vemora;" ] || fail "MimeType is not application/x-vemora;"
# Docks put the window under its launcher by the window's class, which the
# program sets to the desktop file's name.
[ "$(field "$desktop" StartupWMClass)" = "$id" ] || fail "StartupWMClass is not $id"
grep -q '<mime-type type="application/x-vemora">' "$mime" || fail "the file type application/x-vemora is not declared"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
# Checks the metainfo and that its desktop entry is in the tree.
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
fi
# The file type database built from the package maps "*.vmr" to the type.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$root/usr/share/mime" || fail "update-mime-database"
  grep -q '^[0-9]*:application/x-vemora:\*\.vmr$' "$root/usr/share/mime/globs2" || fail "*.vmr is not application/x-vemora"
fi
# The man pages format without a warning.
if command -v man >/dev/null; then
  for program in vemora vemora-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
      man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/man1/$program.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the man page of $program: $warnings"
  done
fi
# The stripped program of the package still runs.
"$root/usr/bin/vemora-cli" holidays 2025 | grep -q '^2025-01-01 元日$' || fail "the packaged vemora-cli does not run"
# vemora-cli loads no Qt; its render command runs the packaged helper, found
# from where the unpacked vemora-cli lies.
if command -v readelf >/dev/null; then
  needed=$(readelf -d "$root/usr/bin/vemora-cli" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
else
  needed=$(objdump -p "$root/usr/bin/vemora-cli" | awk '$1 == "NEEDED" { print $2 }')
fi
[ -n "$needed" ] || fail "the libraries vemora-cli needs could not be read"
if grep -q '^libQt' <<<"$needed"; then
  fail "vemora-cli needs Qt: $(grep '^libQt' <<<"$needed" | tr '\n' ' ')"
fi
png=$work/page.png
if QT_QPA_PLATFORM=offscreen "$root/usr/bin/vemora-cli" render "$data/all-records.vmr" --mode 0 --out "$png"; then
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "vemora-cli render wrote no PNG"
else
  fail "the packaged vemora-cli render failed"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed on $(basename "$deb")"
  exit 1
fi
echo "$(basename "$deb"): every check passed"
