#!/bin/sh
# The set-up script against stand-ins for dpkg-query, apt-get, id and sudo:
# nothing runs when every package is there; otherwise the package lists are
# refreshed before the install (a fresh machine may have stale or no lists),
# only the missing packages are asked for, and every failure says so.
# Usage: setup_test.sh PATH/TO/setup.sh
set -u
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# Only the tools the script and the stand-ins use, so no real sudo or apt-get is found.
sys="$work/sys"
mkdir -p "$sys"
for t in sh grep env cat; do ln -s "$(command -v $t)" "$sys/$t"; done

# $1 installed packages (space separated), $2 the uid, $3 "sudo" or "", $4 update rc, $5 install rc
stage() {
  rm -rf "$work/bin" "$work/log"
  mkdir -p "$work/bin"
  : > "$work/log"
  cat > "$work/bin/dpkg-query" <<STUB
#!/bin/sh
for p in $1; do [ "\$3" = "\$p" ] && { echo "install ok installed"; exit 0; }; done
exit 1
STUB
  cat > "$work/bin/id" <<STUB
#!/bin/sh
echo $2
STUB
  cat > "$work/bin/apt-get" <<STUB
#!/bin/sh
for a in "\$@"; do case "\$a" in update) echo "update front=\$DEBIAN_FRONTEND" >> "$work/log"; exit $4;; install) echo "install front=\$DEBIAN_FRONTEND \$*" >> "$work/log"; exit $5;; esac; done
exit 0
STUB
  if [ "$3" = sudo ]; then
    cat > "$work/bin/sudo" <<STUB
#!/bin/sh
echo "sudo" >> "$work/log"
exec "\$@"
STUB
  fi
  chmod +x "$work/bin/"*
}

run() { PATH="$work/bin:$sys" sh "$setup" > "$work/out" 2> "$work/err"; echo $?; }

check() {  # name, condition (shell text)
  if ! eval "$2"; then
    echo "FAIL: $1"
    echo "  log:"; sed 's/^/    /' "$work/log"
    echo "  stderr:"; sed 's/^/    /' "$work/err"
    fails=$((fails + 1))
  fi
}

all=$(sed -n '/^PKGS="/,/"$/p' "$setup" | tr -d '\\"' | sed 's/^PKGS=//' | tr '\n' ' ')

# Everything there: no package tool runs at all.
stage "$all" 0 "" 0 0
rc=$(run)
check "all installed exits 0" '[ "$rc" = 0 ]'
check "all installed runs no apt-get" '[ ! -s "$work/log" ]'

# Two missing, as root: update first, then exactly those two, non-interactive.
some=$(echo "$all" | sed 's/libsdl2-dev//; s/xvfb //')
stage "$some" 0 "" 0 0
rc=$(run)
check "missing packages install exits 0" '[ "$rc" = 0 ]'
check "update comes before install" '[ "$(sed -n 1p "$work/log")" = "update front=noninteractive" ] && grep -q "^install front=noninteractive" "$work/log"'
check "only the missing packages are asked for" 'grep -q "install.* libsdl2-dev xvfb$" "$work/log"'

# Not root: through sudo, which keeps the front end through env.
stage "$some" 1000 sudo 0 0
rc=$(run)
check "sudo install exits 0" '[ "$rc" = 0 ]'
check "sudo is used" 'grep -q "^sudo" "$work/log" && grep -q "^install front=noninteractive" "$work/log"'

# Lists cannot be refreshed: a warning, and the install is still tried.
stage "$some" 0 "" 100 0
rc=$(run)
check "failed update still installs" '[ "$rc" = 0 ] && grep -q "^install" "$work/log"'
check "failed update is said" 'grep -q "apt-get update failed" "$work/err"'

# Install fails (no lists, no network): exit 1 naming what is missing.
stage "$some" 0 "" 100 100
rc=$(run)
check "failed install exits 1" '[ "$rc" = 1 ]'
check "failed install names the packages" 'grep -q "could not install: libsdl2-dev xvfb" "$work/err"'

# Not root and no sudo: nothing is tried, the missing packages are named.
stage "$some" 1000 "" 0 0
rc=$(run)
check "no sudo exits 1" '[ "$rc" = 1 ]'
check "no sudo tries no apt-get" '[ ! -s "$work/log" ]'
check "no sudo names the packages" 'grep -q "missing: libsdl2-dev xvfb" "$work/err"'

[ "$fails" = 0 ] && echo "setup script: all cases passed"
exit "$fails"
