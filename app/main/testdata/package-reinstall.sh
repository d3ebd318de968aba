#!/usr/bin/env bash
# Installing the package again over an earlier install (--package, every --demo run does it): the
# application folder ends up as the package is, whatever was changed on either side since, and the
# files that nobody changed are left as they are.
set -u
host="$1"; package="$2"; work="$3"
rm -rf "$work" && mkdir -p "$work"
fail() { echo "$*"; exit 1; }
cp -r "$package" "$work/package"
pkg="$work/package"

install() {
    # One frame installs the package; the start-up has not finished by then (status 3).
    "$host" --package "$pkg" --frames 1 --data-root "$work/root" >"$work/out.txt" 2>&1
    [ $? -eq 3 ] || { cat "$work/out.txt"; fail "the host failed"; }
    app="$(sed -n 's/^installed the package .* into \(.*\)$/\1/p' "$work/out.txt")"
    [ -n "$app" ] || { cat "$work/out.txt"; fail "the host did not say where it installed the package"; }
}
same() {
    for folder in StreamingAssets Resources; do
        diff -r "$pkg/$folder" "$app/$folder" >/dev/null || fail "$1: $folder differs from the package"
    done
}

install
same "first install"
untouched="$app/StreamingAssets/hall/lua.abpack"
before="$(stat -c '%i %Z' "$untouched")"

# The installed copy changed, its size kept: the install puts the package's file back.
printf 'X' | dd of="$app/StreamingAssets/hall/files.txt" bs=1 seek=0 conv=notrunc status=none
# The package's file changed, its size kept; and a file the package gained.
printf '9.9.9' >"$pkg/Resources/version.txt"
printf 'new' >"$pkg/StreamingAssets/hall/added.txt"
install
same "second install"
[ "$(cat "$app/Resources/version.txt")" = "9.9.9" ] || fail "the changed package file was not installed"
[ "$(stat -c '%i %Z' "$untouched")" = "$before" ] || fail "an unchanged file was written again"
echo "the install brought the application folder back to the package"
