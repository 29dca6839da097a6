#!/usr/bin/env bash
# Packs a build as a Debian package, checks it with Debian's tools, installs it with apt-get,
# runs what it installed, removes it and checks that none of its files is left.
#   packaging/package_test.sh BUILD_DIR SOURCE_DIR VERSION
# Exit 77 (skipped) when a Rastrix package is installed already: the test must not replace it.
set -euo pipefail
build=$1
source=$2
version=$3

if dpkg-query -W -f='${Status}' rastrix 2>/dev/null | grep -q "install ok installed"; then
  echo "Ein Rastrix-Paket ist schon installiert: übersprungen."
  exit 77
fi
sudo=()
((EUID != 0)) && sudo=(sudo)

work=$(mktemp -d)
installed=false
cleanup() {
  $installed && "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q rastrix >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
deb=$work/rastrix_${version}-1_amd64.deb
[[ -f $deb ]] || { echo "missing: $deb"; ls "$work"; exit 1; }

lintian --fail-on error --tag-display-limit 0 "$deb"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/rastrix.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.rastrix.Rastrix.metainfo.xml"
mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
((${#files[@]} > 10)) || { echo "the package lists only ${#files[@]} files"; exit 1; }

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" ||
  { cat "$work/apt.log"; exit 1; }
installed=true

# Debian puts games in /usr/games, which the PATH of a desktop session holds.
export PATH=$PATH:/usr/games
cp "$source/examples/sudoku-list.txt" "$work/liste.txt"
(cd "$work" && rastrix-cli solve liste.txt --list --save --backtrack 2>"$work/solve.err") ||
  { echo "rastrix-cli solve failed"; cat "$work/solve.err"; exit 1; }
grep -q '^Rechenzeit: ' "$work/solve.err"
[[ -s $work/liste.txt.lsg ]]
[[ $(rastrix --version) == "rastrix $version" ]]
[[ $(rastrix-cli --version) == "rastrix-cli $version" ]]

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q rastrix >/dev/null
installed=false
left=0
for f in "${files[@]}"; do
  if [[ -e $f || -L $f ]]; then
    echo "left behind: $f"
    left=1
  fi
done
exit $left
