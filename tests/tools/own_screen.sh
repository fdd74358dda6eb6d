# Sourced by the run scripts: a screen of the run's own, so no other window on
# a shared screen moves its pointer over a menu; the server picks a free
# display itself. The screen is the canvas's size, so the window is too and
# draws at scale 1, which keeps software GL quick. Without Xvfb the run uses
# the screen it was given.
#
#   own_screen <output folder> <tag>
# exports DISPLAY and sets xpid to the server's process (empty when there is
# none); the caller kills it when done. Its notes go to <output folder>.
own_screen() {
    xpid=""
    command -v Xvfb >/dev/null 2>&1 || return 0
    Xvfb -displayfd 3 -screen 0 640x360x24 -nolisten tcp 3>"$1/display.txt" 2>"$1/xvfb.log" &
    xpid=$!
    i=0
    while [ ! -s "$1/display.txt" ] && [ $i -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
    if [ -s "$1/display.txt" ]; then
        DISPLAY=":$(head -n 1 "$1/display.txt")"
        export DISPLAY
    else
        echo "$2: no screen of its own (see $1/xvfb.log); using DISPLAY=${DISPLAY:-none}"
        kill "$xpid" 2>/dev/null
        xpid=""
    fi
}
