# tests/shipped/xvfb-play.sh   sourced by the scripts that play the shipped ./play from
# outside (play-under-xvfb, kill-play): the virtual display, the window, what the screen
# and the saved game show, the mouse, and the player's way through the tutorial, the hub
# and scored moves. The script sets $out (its folder), $data (the game's --data-dir),
# $play (the launcher), $size (the window, 432x768) and $started (its start, in SECONDS).
#
# What it knows of the screen is the default 432 x 768 window: the board's squares are 39
# pixels apart, a tray piece is drawn at 0.45 of its size, and a held piece floats above the
# finger by 70 pixels plus half its height.

# The board: the centre of square (row, col), row 0 at the bottom.
board_x0=41 board_y0=501 pitch=39
# The tray's three slots, their centres; a tray square is this many pixels.
slot_x=(68 160 253) slot_y=640 tray_square=17.6
lift=70
# Places to look at, all off the buttons' captions: the hub's Classic button, the No and Yes
# of a confirmation, and the play screen's rotate button (bright in a game, dimmed under the
# tutorial's overlay, absent elsewhere).
classic_button="330 548" yes_button="245 470" no_button="95 470" rotate_button="45 555"

xvfb_pid='' game_pid='' window=''

say() { printf '[%3ds] %s\n' $((SECONDS - started)) "$*"; }
# Also from inside $(...): the message goes to standard error and the failing status ends the
# script through set -e.
fail() {
  say "FAILED: $*" >&2
  [ -z "$window" ] || timeout 5 import -window "$window" "$out/failure.png" 2>/dev/null || true
  echo "$(basename "$0"): screenshots and logs are in $out" >&2
  exit 1
}

# --- the display and the window ---

start_display() {
  local fd_file="$out/display"
  Xvfb -displayfd 3 -screen 0 640x960x24 -nolisten tcp 3>"$fd_file" 2>"$out/xvfb.log" &
  xvfb_pid=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$fd_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
    sleep 0.05
  done
  [ -s "$fd_file" ] || fail "Xvfb gave no display"
  export DISPLAY=":$(head -n1 "$fd_file")"
}

# Starts the game (run number $1) and waits for its window.
start_game() {
  "$play" --data-dir "$data" --size "$size" >"$out/play-$1.log" 2>&1 &
  game_pid=$!
  wait_window "$out/play-$1.log"
}

# Waits for the window of the game $game_pid, whose output goes to $1.
wait_window() {
  window=''
  local i
  for ((i = 0; i < 600; i++)); do
    window=$(xdotool search --onlyvisible --classname java 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it opened a window (see $1)"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no game window within a minute"
}

# --- looking at the screen ---

# Saves the window as a numbered picture and prints its path.
snap() {
  local count file
  count=$(($(cat "$out/shots" 2>/dev/null || echo 0) + 1))
  echo "$count" >"$out/shots"
  file=$(printf '%s/shot-%02d-%s.png' "$out" "$count" "$1")
  import -window "$window" "$file"
  echo "$file"
}

# The colour of each point "x y" of a picture, one "r g b" a line.
colours() { # picture point...
  local picture=$1 format='' point
  shift
  for point in "$@"; do
    set -- $point
    format+="%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]\n"
  done
  convert "$picture" -format "$format" info:
}

# What the window shows: quit (a dialog with No and Yes), game (the play screen), tutorial
# (the play screen under the tutorial's dark overlay), hub (the hub with nothing over it),
# other.
screen_now() {
  local picture rotate classic yes no r g b
  picture=$(snap look)
  {
    read -r rotate
    read -r classic
    read -r yes
    read -r no
  } < <(colours "$picture" "$rotate_button" "$classic_button" "$yes_button" "$no_button")
  rm -f "$picture"
  read -r r g b <<<"$yes"
  if ((r > 200 && g > 120 && g < 220 && b < 100)); then
    read -r r g b <<<"$no"
    if ((g > 150 && r < 150 && b < 100)); then
      echo quit
      return
    fi
  fi
  read -r r g b <<<"$rotate"
  if ((b > 200)); then
    echo game
    return
  fi
  if ((b > 120 && r < 80)); then
    echo tutorial
    return
  fi
  read -r r g b <<<"$classic"
  if ((g > 150 && r < 150 && b < 120)); then
    echo hub
    return
  fi
  echo other
}

# Polls until the screen is $2, for $1 seconds at most.
wait_screen() {
  local seconds=$1 want=$2 end now
  end=$((SECONDS + seconds))
  while :; do
    now=$(screen_now)
    [ "$now" = "$want" ] && return 0
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

# Polls until the command succeeds, for $1 seconds at most.
wait_until() {
  local seconds=$1 end
  shift
  end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# --- the saved game ---

save_file() { echo "$data/SaveGame.data"; }
saved_score() {
  [ "$(stat -c %s "$(save_file)" 2>/dev/null || echo 0)" = 120 ] || {
    echo -1
    return
  }
  od -An -tu4 -j100 -N4 "$(save_file)" | tr -d ' '
}
saved_board() { od -An -v -tu1 -N100 "$(save_file)" | tr -s ' \n' ' '; }
saved_score_is() { [ "$(saved_score)" = "$1" ]; }
opened_twice() { (($(grep -cx game_open "$data/events.log") >= 2)); }
score_above() { (($(saved_score) > $1)); }
not_in_game() { [ "$(screen_now)" != game ]; }
# Whether the event log has the line $1 after its first $log_from lines (a script that
# starts the game again sets it to the log's length before each start).
log_from=0
logged() { tail -n "+$((log_from + 1))" "$data/events.log" 2>/dev/null | grep -qx "$1"; }

# --- the mouse ---

# Called before each drag of a move or a tutorial step; a script may time things from it.
on_move() { :; }

# A drag from (x0, y0) to (x1, y1) in window pixels, held as a finger holds a piece.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i steps=10
  xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
  sleep 0.2
  for ((i = 1; i <= steps; i++)); do
    xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.03
  done
  sleep 0.15
  xdotool mouseup 1
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
back_key() { xdotool key --window "$window" Escape; }

# The window point to drag a piece of w x h squares to so that its lower left square lands
# on (row, col).
finger_for() { # row col w h
  awk -v r="$1" -v c="$2" -v w="$3" -v h="$4" -v x0=$board_x0 -v y0=$board_y0 -v p=$pitch -v l=$lift \
    'BEGIN { printf "%d %d\n", x0 + p * (c + (w - 1) / 2), y0 - p * (r + (h - 1) / 2) + l + p * h / 2 }'
}

# The size in squares, "w h", of the piece in tray slot $2 of picture $1; nothing when empty.
piece_size() {
  local x=$((${slot_x[$2]} - 46)) y=$((slot_y - 50)) box
  box=$(convert "$1" -crop "92x100+$x+$y" +repage -separate -evaluate-sequence max -threshold 55% -trim \
    -format '%w %h' info: 2>/dev/null || true)
  set -- $box
  [ $# -ge 2 ] && (($1 > 8 && $2 > 8)) || return 0
  awk -v w="$1" -v h="$2" -v s=$tray_square 'BEGIN { printf "%d %d\n", int(w / s + 0.5), int(h / s + 0.5) }'
}

# Where a w x h box of squares is empty on the saved board: "row col", top rows first.
# Without a save the game is new (the file comes with its first move): its board is empty.
free_place() { # w h
  if [ -e "$(save_file)" ]; then saved_board; else printf '0 %.0s' {1..100}; fi | awk -v w="$1" -v h="$2" '{
    for (i = 1; i <= 100; i++) cell[i - 1] = $i
    for (r = 10 - h; r >= 0; r--)
      for (c = 0; c + w <= 10; c++) {
        ok = 1
        for (dr = 0; dr < h && ok; dr++)
          for (dc = 0; dc < w && ok; dc++)
            if (cell[(r + dr) * 10 + c + dc] != 0) ok = 0
        if (ok) { print r, c; exit }
      }
  }'
}

# The tray once it has settled (pieces fly in after a refill): a picture whose pieces
# measure the same as those of the one before, with one piece at least. Prints its path.
settled_tray() {
  local picture sizes last='' i slot
  for ((i = 0; i < 25; i++)); do
    picture=$(snap tray)
    sizes=''
    for slot in 0 1 2; do sizes+="$(piece_size "$picture" $slot)|"; done
    if [ "$sizes" = "$last" ] && [ "$sizes" != "|||" ]; then
      echo "$picture"
      return 0
    fi
    last=$sizes
    rm -f "$picture"
    sleep 0.2
  done
  fail "the tray does not settle"
}

# One scored move: some tray piece dragged to an empty part of the board, until the saved
# score rises; fails when no piece has a place that is wholly free.
scored_move() {
  local before picture slot size place finger
  before=$(saved_score)
  picture=$(settled_tray)
  for slot in 0 1 2; do
    size=$(piece_size "$picture" $slot)
    [ -n "$size" ] || continue
    place=$(free_place $size)
    [ -n "$place" ] || continue
    finger=$(finger_for $place $size)
    on_move "$slot"
    drag "${slot_x[$slot]}" "$slot_y" $finger
    if wait_until 4 score_above "$before"; then
      say "  move: the ${size/ /x} piece of slot $slot to row/col ${place/ //}; score $before -> $(saved_score)"
      return 0
    fi
  done
  return 1
}

# Waits for the hub with nothing over it, closing what it shows first (the day's pop-ups)
# with the back key once they have settled, and a quit dialog with No. The hub must stay
# clear for a moment, as pop-ups come a little after it.
clear_hub() {
  local i now clear=0 covered=0
  for ((i = 0; i < 80; i++)); do
    now=$(screen_now)
    case $now in
      hub)
        ((clear)) && return 0
        clear=1
        sleep 0.8
        continue
        ;;
      quit)
        click $no_button
        covered=0
        sleep 0.8
        ;;
      *)
        covered=$((covered + 1))
        if ((covered % 4 == 0)); then back_key; fi
        sleep 0.3
        ;;
    esac
    clear=0
  done
  fail "the hub stays covered (screen: $now)"
}

# From the hub into the classic game.
open_classic() {
  local try
  for try in 1 2 3; do
    clear_hub
    click $classic_button
    wait_screen 6 game && return 0
  done
  fail "Classic opened no play screen"
}

# A new player's tutorial, from its first step: the three pieces wait in the middle slot
# for the places the hand shows.
play_tutorial() {
  local tutorial=("4 4 3 1" "3 4 1 3" "4 4 2 2") step try
  for step in 1 2 3; do
    set -- ${tutorial[$((step - 1))]}
    wait_screen 10 tutorial || fail "tutorial step $step does not show"
    # A loaded machine can drop a drag that starts before the step's piece has settled in
    # its slot: the piece goes back and the step waits, so the drag is tried again.
    for try in 1 2 3; do
      sleep 0.3 # the hand's window opens
      on_move "$step"
      drag "${slot_x[1]}" "$slot_y" $(finger_for "$1" "$2" "$3" "$4")
      wait_until 6 logged "first_guide_finish_$step" && break
      ((try < 3)) || fail "tutorial step $step did not finish"
      say "  tutorial step $step: the drag did not take, again"
    done
    say "  tutorial step $step done"
  done
}
