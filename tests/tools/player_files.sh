#!/bin/sh
# The player's own files around a developer run that makes and deletes test
# players: "seed" puts a real player (a save, an endings record, the index
# and the settings) into the user data folder and notes every file's sum;
# "compare" checks that those files are byte for byte as they were;
# "compare-done", after a developer run that ended, also that no file came
# beside them but the logs and that the run's own player folder is gone.
#
# Usage: player_files.sh seed|compare|compare-done <user data folder> <output folder>
set -u
mode=$1
user=$2
out=$3

sums() {
    (cd "$user" && find . -type f ! -path './logs/*' ! -path './_test_profiles/*' | LC_ALL=C sort | xargs -r md5sum)
}

case "$mode" in
seed)
    mkdir -p "$user/profiles/p0" || exit 1
    printf '[profile]\nname="ASLI"\n\n[game]\nmoney=4321\ngoal=5\nday=7\nplay_s=999.0\nquest_v=2\nworld_v=6\nversion="1.0"\n' \
        >"$user/profiles/p0/save.cfg"
    printf '[story]\nendings=["mati"]\n' >"$user/profiles/p0/meta.cfg"
    printf '[profiles]\nlast=0\n' >"$user/profiles.cfg"
    printf '[settings]\nmusic=false\nsound=true\nlang="id"\nwelcomed=true\n\n[graphics]\nbright=90\n' \
        >"$user/settings.cfg"
    sums >"$out/player_files.before"
    ;;
compare | compare-done)
    sums >"$out/player_files.after"
    bad=0
    # Every seeded file as it was.
    if grep -vxFf "$out/player_files.after" "$out/player_files.before" >"$out/player_files.changed"; then
        echo "player files: the player's own files changed or went:"
        cat "$out/player_files.changed"
        bad=1
    fi
    if [ "$mode" = compare-done ] && ! cmp -s "$out/player_files.before" "$out/player_files.after"; then
        echo "player files: files came beside the player's own:"
        diff "$out/player_files.before" "$out/player_files.after"
        bad=1
    fi
    if [ "$mode" = compare-done ] && ls -d "$user"/_test_profiles >/dev/null 2>&1; then
        echo "player files: the run's own player folder is still there:"
        ls -R "$user"/_test_profiles
        bad=1
    fi
    [ "$bad" -eq 0 ] && echo "player files: untouched"
    exit "$bad"
    ;;
*)
    echo "usage: player_files.sh seed|compare|compare-done <user data folder> <output folder>"
    exit 2
    ;;
esac
