#!/usr/bin/env bash
# Screenshots of the first pages under Xvfb, 800 high, at the widths 700,
# 800, 871 and 1280, each in the light and the dark theme at the text scales
# 1.0 and 1.25 (<shot>-<width>-<theme>-<scale>.png):
#   splash        the splash, about 0.5 s after its first frame (first start)
#   splash-late   the same, 1.2 s after its first frame, its animation settled
#   terms         the terms agreement with its countdown (first start)
#   webview       the user agreement in the in-app web view, from the dev server
#   webview-failed  the same page when its server refuses the connection
#   home          the home with the feeds tab and its latest announcements (second start, terms agreed, poster off)
#   poster        the home with the marketing poster popup from the dev server (poster on)
#   language      the language page
#   selector      the word-book selector over the home, with the dev server's books
#   word-sheet    the word-query sheet over the home, for "мама" from the dev server
#   link-first    `queyan 'queyan://dictionary?q=мама'` as the first start: the entry (dev server)
#   dictionary-list  the same word as a list search: the dropdown of its three matches
#   link-running  the same link given to a second start while the program runs
#   scene-*       the shared widgets (and the dictionary help and history pages), one scene of tests/design/scenes each, light and
#                 dark, shown by tools/scene_viewer (once, at 1280)
#   holiday       the home with the holiday banner, on 2026-02-17 (Spring Festival) by faketime
#   bear          the dancing-bear easter egg over the feeds tab
#   announcements the announcement list from the dev server, over the home
#   announcement-markdown, announcement-html  the detail pages of a Markdown and an HTML announcement
#   login, register, forgot-password   the account pages, opened from the home
#   tts-reader    the read-aloud reader, opened from the home
#   reader, reader-settings  the article reader of the dev server's second article (by its id), then its
#                 appearance dialog over it
#   wordbook-words  the words of the dev server's first word book
#   quick-review  quick review, opened by a tap on a card of that list
#   learning-record  the learned words from the dev server (two panes from 700 up)
#   learning-detail  the learned-word detail page of the first word
#   learning-statistics-milestone  the statistics of a user signed in on the dev server, under the dialog of
#                 the first milestone reached, faded in
#   learning-statistics, learning-statistics-end  the same statistics with the milestones seen before,
#                 at its top and scrolled to its end (End)
#   learning-leaderboard, learning-leaderboard-end  the same page's leaderboard tab (a click on "排行榜"): the
#                 podium, the rows and the user's pinned row, then scrolled to its end (pages 2 and 3 loaded)
#   invite, invite-end  the invite page of a user signed in on the dev server (its code, counters and
#                 23 friends), at its top and scrolled to its end (End); its loops never settle, so
#                 each shot waits past the count-up
#   my-vocabulary, custom-wordbook-form  the custom word books of a user signed in on the dev server (a
#                 list up to 600, a grid wider), then the form page in create mode opened by the floating
#                 add button (its preview beside the form wider than 600)
#   word-search, batch-results, manage-words  the dev server's 45-word book, light and dark
#                 (<shot>-<width>-<theme>.png), by keyboard from 我的词书: the word search with привет found
#                 and ticked (typed in a Russian keyboard map), the batch results of three typed lines with
#                 all ticked, and the manage-words page opened from the book card's menu
#   book-resources  the e-book library with page 1 of the dev server's 45 resources
#   reading, reading-end  the reading tab with the dev server's six articles (a two-column grid from 600
#                 to 1199), made current by a click on its tab, light and dark (<shot>-<width>-<theme>.png),
#                 at its top and scrolled to its end (End)
#   mine, mine-signed-in  the Me tab (made the home's current tab by MineController.recordCurrentTabState),
#                 signed out with the invitation to sign in, then signed in on the dev server: the user card,
#                 the statistics with the rank, the feature grid and sign-out (at every width; 700 and 1280
#                 show the portrait and the landscape layout)
#   profile-edit, profile-edit-end  the profile editor of a user signed in on the dev server (one card below
#                 600, two from 600), at its top and scrolled to its end (End)
#   change-email  the e-mail change of a user signed in on the dev server
#   delete-account  the first of the account deletion steps, signed in on the dev server
#   my-audio      the recordings of the user signed in on the dev server (one of a word it does not name)
#   help          the help centre
#   about, about-end  the About page from the home, at its top and scrolled to its end (End)
#   about-code    the same page after fifteen logo taps: the developer access-code dialog
#   settings      the general settings page
#   dev, dev-end  the developer page, at its top and scrolled to its end (End)
#   tts-test      the speech test page, pushed from the developer page
#   study-settings  the study settings page's categories, light and dark (<shot>-<width>-<theme>.png); at 1280 also
#                 study-settings-phone-480 (its two tabs, in a window 480 wide) and study-settings-display-480
#                 (the advanced tab scrolled to the display section)
#   feedback, feedback-progress  the feedback form and the feedback progress page over it, with the dev server's feedback
#   learning-detail-recordings  the same page scrolled to its users' recordings (dev server)
#   favorites     the favourite words from the dev server, light and dark (<shot>-<width>-<theme>.png)
#   favorite-categories  the category management page, opened by a tap on the words page's folder button
#   morphology, morphology-result  the morphology page, empty, then with "делать" analysed (dev server)
#   declension, declension-result  the declension query, empty, then with "студент" declined (dev server)
#   text-check, text-check-result  the text check, empty, then with its example sentence checked (dev server)
#   dialect-map, dialect-map-region  the dialect map, then with Moscow picked by keyboard
#   stress, stress-result  the stress query page, empty, then with "привет мир" marked and kept in its history (dev server)
#   handwriting, handwriting-sample  the handwriting converter, empty, then with its sample text
#   practice      the handwriting practice board with its grid on
#   listening, listening-training, listening-wrong  listening training, light and dark (<shot>-<width>-<theme>.png):
#                 the start page with the dev server's books, the training page on the first book's first
#                 word (chosen and started by keyboard), and the wrong-answer sheet after a typed answer
#   walkman-selector, walkman, walkman-playing, walkman-settings, walkman-picker  the walkman, light and dark
#                 (<shot>-<width>-<theme>.png): the word-book selector it opens with, the dev server's words
#                 once its first book is clicked, playing (the record's button by keyboard), its settings
#                 dialog and its word picker (the app bar's buttons)
#   alphabet, alphabet-vowels, alphabet-detail  the alphabet's letters, then only the vowels, then the first
#                 vowel's page opened by keyboard (Tab to its card, Enter)
#   pronunciation-0, pronunciation-1, pronunciation-2, pronunciation-rule  the pronunciation course's
#                 syllable table, rules and quiz tabs (a click on each tab) and rule 3's page, light and dark
#                 (<shot>-<width>-<theme>.png)
#   grammar, grammar-detail  the grammar topics, and the first topic's page (key points, rules, examples)
#   grammar-test-start, grammar-test-question, grammar-test-feedback, grammar-test-result  the noun-cases
#                 test, light and dark (<shot>-<width>-<theme>.png): its start view, its first question
#                 (Enter), B picked, and the comprehensive test's result (each question answered A by keyboard)
#   quest-map, quest-knowledge, quest-test  the quest course, light and dark (<shot>-<width>-<theme>.png):
#                 the map, its first level's first point opened by keyboard, and its test (skipped to by
#                 keyboard) with B picked
#   progressive-preview, progressive-choice  progressive learning of the dev server's book: the word preview,
#                 then the four-choice stage (each word of the preview and the listening stage passed over)
#   flashcard-front, flashcard-back, flashcard-dialog, flashcard-completion  word flashcards of the dev
#                 server's book: the first card, the same card turned (Space), the hands-free loop's dialog
#                 (the app bar's button) and the completion screen (every card judged "认识")
#   keys-*        dark, by keyboard alone: keys-language (the language page), keys-login (the sign-in page
#                 after five presses of Tab), keys-quick-review (quick review after → twice), keys-detail
#                 (the learned-word detail after PgDn), keys-about (About after Tab twice: the copy
#                 button), keys-settings (the settings page after Tab three times), keys-dev (the developer
#                 page after Tab three times) (<shot>-<width>-dark.png)
#   (language, selector, word-sheet, link-*, holiday, bear, login…: light, text scale 1.0; scenes only at 1280)
# Usage: tools/screenshots.sh [folder]   (default /tmp/queyan-shots)
# QUEYAN_SHOTS_WIDTHS="700 1280" and QUEYAN_SHOTS_VARIANTS="light-1.0 dark-1.25"
# narrow the set; QUEYAN_SHOTS_THEME=dark takes the pages shot in one theme
# (language, selector, word-sheet, …) in the dark one instead. Frames are awaited through the bench frame probe
# (tools/probe/frame_probe.cpp); the theme, the text scale and the agreement are set
# through the program's own store (bench_agree_terms), not by clicking.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=${QUEYAN_SHOTS_BUILD_DIR:-$root/build-bench}
out=${1:-/tmp/queyan-shots}
faketime_lib=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

if [ -z "${QUEYAN_SHOTS_SIZE:-}" ]; then
  # The screen grabber and the image converter, besides what the build needs.
  # ... and the clock of a chosen day.
  # ... and a pointer for pages that only a tap opens.
  if ! [ -x /usr/bin/xwd ] || ! [ -x /usr/bin/convert ] || ! [ -e "$faketime_lib" ] || ! [ -x /usr/bin/xdotool ]; then
    SUDO=""
    [ "$(id -u)" = 0 ] || SUDO=sudo
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends x11-apps imagemagick \
      libfaketime xdotool
  fi
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/queyan-ccache}
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUEYAN_BUILD_TESTS=OFF \
    -DQUEYAN_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --parallel 3 --target queyan queyan_frame_probe bench_agree_terms queyan_dev_server \
    queyan_scene_viewer
  mkdir -p "$out"
  for width in ${QUEYAN_SHOTS_WIDTHS:-700 800 871 1280}; do
    size=${width}x800
    QUEYAN_SHOTS_SIZE=$size QUEYAN_SHOTS_BUILD_DIR=$build \
      dbus-run-session -- xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$out"
  done
  ls -1 "$out"
  exit 0
fi

# From here on: inside one Xvfb of QUEYAN_SHOTS_SIZE.
size=$QUEYAN_SHOTS_SIZE
work=$(mktemp -d /tmp/queyan-shots-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/tools/dev_server/queyan_dev_server" --port 0 >"$work/dev_server.txt" 2>&1 &
pids+=($!)
server=""
for _ in $(seq 100); do
  server=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$work/dev_server.txt" | head -n1 || true)
  [ -n "$server" ] && break
  sleep 0.05
done
[ -n "$server" ] || { echo "the dev server did not start" >&2; cat "$work/dev_server.txt" >&2; exit 1; }

# fresh_home THEME SCALE: a new home ($home) with that theme and text scale,
# so the program starts there as a first start.
fresh_home() {
  local theme=$1 scale=$2
  mkdir -p "$home"/{config,data,cache,run}
  chmod 700 "$home/run"
  home_env=(
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
    XDG_RUNTIME_DIR="$home/run"
  )
  program_env=(
    "${home_env[@]}" QT_QPA_PLATFORM=xcb
    QUEYAN_API_BASE_URL="$server" QUEYAN_UPDATE_BASE_URL="$server" QUEYAN_AGREEMENT_BASE_URL="$server"
    QUEYAN_MORPHOLOGY_BASE_URL="$server" QUEYAN_STRESS_BASE_URL="$server"
    QUEYAN_REACHABILITY_HOST=127.0.0.1
    LD_PRELOAD="$build/tools/probe/libqueyan_frame_probe.so" QUEYAN_BENCH_FRAME_LOG="$work/frames.log"
  )
  [ "$(id -u)" = 0 ] && program_env+=(QTWEBENGINE_DISABLE_SANDBOX=1)
  local dark=false
  [ "$theme" = dark ] && dark=true
  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" followSystemTheme=false isDarkMode=$dark \
    app_font_size_scale="$scale" >/dev/null 2>&1 || { echo "cannot write the settings" >&2; exit 1; }
}
# variant THEME SCALE: the first pages in a fresh home.
variant() {
  local tag="${size%x*}-$1-$2"
  home="$work/home-$tag"
  fresh_home "$1" "$2"

  start
  wait_frame /splash
  sleep 0.5
  shot splash "$tag"
  sleep 0.7
  shot splash-late "$tag"
  wait_frame /terms-agreement
  sleep 0.7 # past the page transition, inside the countdown
  shot terms "$tag"
  stop

  start QUEYAN_BENCH_CALL="/terms-agreement TermsAgreementController.openUserAgreement"
  wait_frame /terms-agreement
  sleep 4 # the slide in and the page load
  shot webview "$tag"
  stop

  start QUEYAN_AGREEMENT_BASE_URL=http://127.0.0.1:39999 \
    QUEYAN_BENCH_CALL="/terms-agreement TermsAgreementController.openUserAgreement"
  wait_frame /terms-agreement
  sleep 4
  shot webview-failed "$tag"
  stop

  # The poster popup would cover the home: it has a shot of its own.
  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" hasAgreedToTerms=true marketingPosterEnabled=false \
    >/dev/null 2>&1 || { echo "cannot mark the terms agreed" >&2; exit 1; }
  start
  wait_frame /home
  sleep 2 # past the slide from the splash, and the bottom bar faded in
  shot home "$tag"
  stop

  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" marketingPosterEnabled=true >/dev/null 2>&1 ||
    { echo "cannot turn the poster on" >&2; exit 1; }
  start
  wait_frame /home
  sleep 2.5 # 1 s after the home starts, the poster's picture, then its 300 ms entry
  shot poster "$tag"
  stop
  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" marketingPosterEnabled=false >/dev/null 2>&1 ||
    { echo "cannot turn the poster off" >&2; exit 1; }

  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /announcement"
  wait_frame /announcement
  sleep 1.5 # the slide in and the first page
  shot announcements "$tag"
  stop

  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /announcementDetail/103"
  wait_frame /announcementDetail/103
  sleep 2 # the slide in, the body and its picture
  shot announcement-markdown "$tag"
  stop

  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /announcementDetail/101"
  wait_frame /announcementDetail/101
  sleep 1.5
  shot announcement-html "$tag"
  stop
}

# start [VAR=value...]: the program, filling the whole screen.
start() {
  rm -f "$work/frames.log"
  env "${program_env[@]}" "$@" "$build/src/queyan" -qwindowgeometry "${size}+0+0" >>"$work/program.txt" 2>&1 &
  app=$!
  pids+=("$app")
}
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
}
# wait_frame ROUTE: until the probe logged the route's first frame (20 s at most).
wait_frame() {
  for _ in $(seq 400); do
    grep -q "^$1 " "$work/frames.log" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "no frame of $1 within 20 s ($size); shooting anyway" >&2
}
# focus_app: the program's window takes the keyboard. Xvfb runs no window
# manager, so the keyboard follows the pointer, and Qt takes no focus that
# only the pointer gives: without this, keys reach no control of the page.
focus_app() {
  local wid
  wid=$(timeout 10 /usr/bin/xdotool search --sync --onlyvisible --pid "$app" | head -n1 || true)
  if [ -z "$wid" ] || ! timeout 5 /usr/bin/xdotool windowfocus --sync "$wid"; then
    echo "cannot give the program's window the keyboard ($size)" >&2
  fi
}
# drag_up PX: the page under the pointer pulled up by PX and held still
# before the release, so it stops there instead of flicking on (a wheel
# scrolls as far as its clicks come fast).
drag_up() {
  local x=$((${size%x*} / 2)) y=740 step
  /usr/bin/xdotool mousemove --sync "$x" "$y" mousedown 1
  for step in $(seq 20); do
    /usr/bin/xdotool mousemove --sync "$x" $((y - $1 * step / 20))
    sleep 0.02
  done
  sleep 0.4
  /usr/bin/xdotool mouseup 1
}
# shot NAME TAG
shot() {
  /usr/bin/xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "png:$out/$1-$2.png"
}

for v in ${QUEYAN_SHOTS_VARIANTS:-light-1.0 dark-1.0 light-1.25 dark-1.25}; do
  variant "${v%-*}" "${v#*-}"
done

# The later pages, once per width: light, text scale 1.0, terms agreed.
home="$work/home-${size%x*}-later"
fresh_home "${QUEYAN_SHOTS_THEME:-light}" 1.0
env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" hasAgreedToTerms=true marketingPosterEnabled=false >/dev/null 2>&1 ||
  { echo "cannot mark the terms agreed" >&2; exit 1; }
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /switchLanguage"
wait_frame /switchLanguage
sleep 0.7
shot language "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home WordbookSelector.openSheet"
wait_frame /home
sleep 1.5 # the sheet rises and its books load
shot selector "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /text-tts-reader"
wait_frame /text-tts-reader
sleep 0.7
shot tts-reader "${size%x*}"
stop

# The article reader, opened by the dev server's second article's id (so its
# related strip loads too), then its appearance dialog from the gear at the
# app bar's right end.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /reading/detail?id=ru-story-002"
wait_frame "/reading/detail?id=ru-story-002"
sleep 1.5 # the article and its related articles load
shot reader "${size%x*}"
/usr/bin/xdotool mousemove --sync $((${size%x*} - 30)) 40 click 1
sleep 1
shot reader-settings "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /vocabulary/store"
wait_frame /vocabulary/store
sleep 1 # the catalogue loads
shot vocabulary-store "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home VocabularyBookIconUtils.openWordList wb-1"
wait_frame /wordbook-words
sleep 1.5 # the first page of words loads
shot wordbook-words "${size%x*}"
# A tap on the second card, off its word: quick review from that word.
/usr/bin/xdotool mousemove --sync $((${size%x*} - 60)) 520 click 1
sleep 1.5 # the review page slides in over the list
shot quick-review "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /learning-record"
wait_frame /learning-record
sleep 1 # the first page of words loads
shot learning-record "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /learning-record/detail"
wait_frame /learning-record/detail
sleep 1.5 # the words load, then the declension view
shot learning-detail "${size%x*}"
# Down the page to the users' recordings of the word, just under the example.
drag_up 600
sleep 1 # the recordings load
shot learning-detail-recordings "${size%x*}"
stop

# The statistics of a user with milestones reached: the first milestone's
# dialog, 1 s after the statistics, once it has faded in.
start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /learning-statistics"
wait_frame /learning-statistics
sleep 3.5 # the slide in, the statistics, 1 s, the dialog's entry
shot learning-statistics-milestone "${size%x*}"
stop
# The page itself, as it is once the milestones have been seen.
milestones=()
for id in streak_7 streak_30 streak_100 streak_365 words_100 words_500 words_1000 words_5000 mastery_60 mastery_80 \
  mastery_95; do
  milestones+=("learning_milestone_$id=true")
done
env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" "${milestones[@]}" >/dev/null 2>&1 ||
  { echo "cannot mark the milestones seen" >&2; exit 1; }
start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /learning-statistics"
wait_frame /learning-statistics
sleep 2 # the slide in and the statistics
shot learning-statistics "${size%x*}"
focus_app
/usr/bin/xdotool key End
sleep 0.5
shot learning-statistics-end "${size%x*}"
# The leaderboard tab: its button stands at the right of the tab bar under the 80-high app bar.
/usr/bin/xdotool mousemove --sync $((${size%x*} * 3 / 4)) 110 click 1
sleep 1.5 # the first page loads
shot learning-leaderboard "${size%x*}"
/usr/bin/xdotool mousemove --sync $((${size%x*} / 2)) 400 key End
sleep 1 # the further pages load as their rows come into view
/usr/bin/xdotool key End
sleep 1
shot learning-leaderboard-end "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /invite"
wait_frame /invite
sleep 2.5 # the slide in, the user's code and the counters' 1.5 s count-up
shot invite "${size%x*}"
/usr/bin/xdotool key End
sleep 0.5
shot invite-end "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /my-vocabulary"
wait_frame /my-vocabulary
sleep 1.5 # the books load
shot my-vocabulary "${size%x*}"
# The floating add button, 20 from the bottom right corner.
/usr/bin/xdotool mousemove --sync $((${size%x*} - 48)) 752 click 1
sleep 1 # the form slides in
shot custom-wordbook-form "${size%x*}"
# Ended first: a start while it runs would hand its call over to it.
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /book-resources"
wait_frame /book-resources
sleep 1.5 # page 1 of the resources
shot book-resources "${size%x*}"
stop

# The reading tab: the second tab of the bottom bar below 800, else of the side bar
# (88 wide, 240 from 1200, in a 12 margin; its second button's centre 248 down).
for theme in light dark; do
  home="$work/home-${size%x*}-reading-$theme"
  fresh_home "$theme" 1.0
  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" hasAgreedToTerms=true marketingPosterEnabled=false \
    >/dev/null 2>&1 || { echo "cannot mark the terms agreed" >&2; exit 1; }
  start
  wait_frame /home
  sleep 2 # past the slide from the splash, and the bar faded in
  if [ "${size%x*}" -lt 800 ]; then
    /usr/bin/xdotool mousemove --sync $((${size%x*} * 3 / 10)) $((${size#*x} - 32)) click 1
  elif [ "${size%x*}" -lt 1200 ]; then
    /usr/bin/xdotool mousemove --sync 56 248 click 1
  else
    /usr/bin/xdotool mousemove --sync 132 248 click 1
  fi
  sleep 2 # the tab's page is built and its first page loads
  shot reading "${size%x*}-$theme"
  focus_app
  /usr/bin/xdotool mousemove --sync $((${size%x*} / 2 + 100)) 400 key End
  sleep 1
  shot reading-end "${size%x*}-$theme"
  stop
done
home="$work/home-${size%x*}-later"
fresh_home "${QUEYAN_SHOTS_THEME:-light}" 1.0

start QUEYAN_BENCH_CALL="/home MineController.recordCurrentTabState"
wait_frame /home
sleep 1 # the tab's page is built and its entries load
shot mine "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home MineController.recordCurrentTabState"
wait_frame /home
sleep 2 # the sign-in's load 100 ms later: profile, statistics and rank
shot mine-signed-in "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /mine/profile-edit"
wait_frame /mine/profile-edit
sleep 1.5 # the slide in, the gender catalogue and the streak
shot profile-edit "${size%x*}"
focus_app
/usr/bin/xdotool key End
sleep 0.5
shot profile-edit-end "${size%x*}"
stop

for page in change-email delete-account-flow my-audio; do
  start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /$page"
  wait_frame "/$page"
  sleep 1.5 # the slide in and, for the recordings, the list
  shot "${page%-flow}" "${size%x*}"
  stop
done

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /help"
wait_frame /help
sleep 0.7
shot help "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /about"
wait_frame /about
sleep 0.7
shot about "${size%x*}"
focus_app
/usr/bin/xdotool key End
sleep 0.5
shot about-end "${size%x*}"
stop

taps=""
for _ in $(seq 15); do taps="$taps;/about AboutController.onLogoTap"; done
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /about$taps"
wait_frame /about
sleep 1 # the dialog fades in
shot about-code "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /settings"
wait_frame /settings
sleep 0.7
shot settings "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /dev"
wait_frame /dev
sleep 0.7
shot dev "${size%x*}"
focus_app
/usr/bin/xdotool key End
sleep 0.5
shot dev-end "${size%x*}"
stop

# The speech test page has no route name: pushed over the developer page.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /dev;/dev DevController.jumpToTtsTestPage"
wait_frame /dev
sleep 1
shot tts-test "${size%x*}"
stop

# The feedback pages have no route name: pushed over the help centre.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /help;/help HelpCenterController.openFeedbackPage"
wait_frame /help
sleep 1.5 # the page slides in and the dev server's feedback loads
shot feedback "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home Navigator.toNamed /help;/help HelpCenterController.openFeedbackProgressPage"
wait_frame /help
sleep 1.5
shot feedback-progress "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home WordQueryBottomSheetManager.openWordQueryBottomSheet мама"
wait_frame /home
sleep 1.5 # the sheet rises and its entry loads
shot word-sheet "${size%x*}"
stop

# start_link LINK: the program started by its desktop entry with LINK.
start_link() {
  rm -f "$work/frames.log"
  env "${program_env[@]}" "$build/src/queyan" -qwindowgeometry "${size}+0+0" "$1" >>"$work/program.txt" 2>&1 &
  app=$!
  pids+=("$app")
}
start_link 'queyan://dictionary?q=мама'
wait_frame /dictionary
sleep 0.7
shot link-first "${size%x*}"
stop

# The same word once more as a list search, once its entry shows: the dropdown of the matches.
rm -f "$work/frames.log"
env "${program_env[@]}" QUEYAN_BENCH_ITEM=headwordText "QUEYAN_BENCH_CALL=item:headwordText DictionaryController.search" \
  "$build/src/queyan" -qwindowgeometry "${size}+0+0" 'queyan://dictionary?q=мама' >>"$work/program.txt" 2>&1 &
app=$!
pids+=("$app")
wait_frame call
sleep 0.7
shot dictionary-list "${size%x*}"
stop

start
wait_frame /home
sleep 1
# A second start hands the link over and ends at once.
env "${home_env[@]}" QT_QPA_PLATFORM=xcb "$build/src/queyan" 'russian:///query?word=%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0' \
  >>"$work/program.txt" 2>&1 || echo "the second start failed" >&2
wait_frame /dictionary
sleep 0.7
shot link-running "${size%x*}"
stop
# The shared widgets, each scene in both themes, at 1280 only: a
# scene has a window size of its own.
if [ "${size%x*}" = 1280 ]; then
  scenes=(SceneSearchBars SceneVoicePackDialog SceneGlassCards SceneAudioButtons SceneExImages ScenePhotoBrowser
          SceneWordFeedback SceneWordbookFeedback SceneCategorySelector SceneTtsSettingsPanel
          SceneVocabularyBooks SceneVocabularySignedOut SceneVocabularyGuide SceneDictionaryPages
          SceneLearningCompletion SceneLearningEmptyStates SceneSentenceExercise SceneLearningTips
          SceneLearningQuestion SceneLearningResult
          SceneMilestoneUnlock SceneSettingsRows SceneWordPronunciation SceneMeStatisticsCard SceneAccountSettings)
  for scene in "${scenes[@]}"; do
    for theme in light dark; do
      flag=()
      [ "$theme" = dark ] && flag=(--dark)
      env "${home_env[@]}" QT_QPA_PLATFORM=xcb QUEYAN_API_BASE_URL="$server" \
        "$build/tools/scene_viewer/queyan_scene_viewer" "$root/tests/design/scenes/$scene.qml" \
        "$out/scene-$scene-$theme.png" "${flag[@]}" >>"$work/scenes.txt" 2>&1 ||
        { echo "scene $scene ($theme) failed" >&2; cat "$work/scenes.txt" >&2; }
    done
  done
fi
# The holiday banner comes 1.5 s after the home is ready and grows in over 0.6 s.
start FAKETIME="@2026-02-17 10:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  LD_PRELOAD="$faketime_lib $build/tools/probe/libqueyan_frame_probe.so"
wait_frame /home
sleep 2.6
shot holiday "${size%x*}"
stop

start QUEYAN_BENCH_CALL="/home FeedsController.showDancingBear"
wait_frame /home
sleep 1.5
shot bear "${size%x*}"
stop

# The account pages, each opened over the home.
for page in login:/login register:/register forgot-password:/retrievePw; do
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed ${page#*:}"
  wait_frame "${page#*:}"
  sleep 0.7
  shot "${page%%:*}" "${size%x*}"
  stop
done

# agreed_home NAME THEME: a fresh home ($home) in that theme, the terms agreed
# and the poster off, for the pages shot light and dark.
agreed_home() {
  home="$work/home-${size%x*}-$1-$2"
  fresh_home "$2" 1.0
  env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" hasAgreedToTerms=true marketingPosterEnabled=false >/dev/null 2>&1 ||
    { echo "cannot mark the terms agreed" >&2; exit 1; }
}

# The favourite words, light and dark.
for theme in light dark; do
  agreed_home favorites "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /favorites"
  wait_frame /favorites
  sleep 1.5 # the categories, their counts and the words load
  shot favorites "${size%x*}-$theme"
  sleep 3 # the greeting toast over the app bar goes
  # The app bar's folder button: 106 px from the right edge, 39 px down.
  /usr/bin/xdotool mousemove --sync $((${size%x*} - 106)) 39 click 1
  sleep 1.5 # the page slides in and its categories load
  shot favorite-categories "${size%x*}-$theme"
  stop
done

# The study settings page, light and dark: the categories at this width and,
# once (at 1280), the two tabs in a window 480 wide at the screen's left,
# cut to it; then the same window on the advanced tab, scrolled to the display section.
for theme in light dark; do
  agreed_home study-settings "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /study-settings"
  wait_frame /study-settings
  sleep 4 # the slide in, the speech panel's voices, and the greeting toast over the app bar gone
  shot study-settings "${size%x*}-$theme"
  stop
  if [ "${size%x*}" = 1280 ]; then
    screen=$size
    size=480x800
    start QUEYAN_BENCH_CALL="/home Navigator.toNamed /study-settings"
    wait_frame /study-settings
    sleep 4
    /usr/bin/xwd -root -silent -display "$DISPLAY" |
      /usr/bin/convert xwd:- -crop 480x800+0+0 +repage "png:$out/study-settings-phone-480-$theme.png"
    # The second tab ("高级设置"), then down to the display section.
    /usr/bin/xdotool mousemove --sync 360 120 click 1
    sleep 0.7
    drag_up 450
    sleep 0.7
    /usr/bin/xwd -root -silent -display "$DISPLAY" |
      /usr/bin/convert xwd:- -crop 480x800+0+0 +repage "png:$out/study-settings-display-480-$theme.png"
    stop
    size=$screen
  fi
done

# Listening training, light and dark: the start page with the dev server's
# books; by keyboard, its first book and the start (one column below 871:
# the start button after the other three books; two panes from 871: just
# before the books); then a wrong answer typed and its sheet.
for theme in light dark; do
  agreed_home listening "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /listening-training"
  wait_frame /listening-training
  sleep 2 # the slide in and the books
  shot listening "${size%x*}-$theme"
  focus_app
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Tab Tab Return
  if [ "${size%x*}" -lt 871 ]; then
    /usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Return
  else
    /usr/bin/xdotool key --delay 150 shift+Tab Return
  fi
  sleep 2.5 # the words, the slide in, and the toasts gone
  shot listening-training "${size%x*}-$theme"
  /usr/bin/xdotool type --delay 100 abc
  /usr/bin/xdotool key Return
  sleep 1.5 # the sheet 500 ms after the answer, and its rise
  shot listening-wrong "${size%x*}-$theme"
  stop
done

# The walkman, light and dark: opened as the home grid opens it, the
# word-book selector's first book taken by a click, then the record's play
# button (Tab past the bar's four buttons; Enter), its settings dialog (the
# bar's tune button, a click) and its word picker (the bar's list button).
for theme in light dark; do
  agreed_home walkman "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /walkman"
  wait_frame /walkman
  sleep 2.5 # the slide in, the selector rises and its books load
  shot walkman-selector "${size%x*}-$theme"
  focus_app
  /usr/bin/xdotool mousemove --sync $((${size%x*} / 2)) 466 click 1
  sleep 3.5 # the words load and the toasts go
  shot walkman "${size%x*}-$theme"
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Tab Return
  sleep 1.5 # the arm swings down, the record turns
  shot walkman-playing "${size%x*}-$theme"
  /usr/bin/xdotool mousemove --sync $((${size%x*} - 142)) 40 click 1
  sleep 1
  shot walkman-settings "${size%x*}-$theme"
  /usr/bin/xdotool key Escape
  sleep 0.7
  /usr/bin/xdotool mousemove --sync $((${size%x*} - 46)) 40 click 1
  sleep 1.5 # the sheet rises and the book's other pages load
  shot walkman-picker "${size%x*}-$theme"
  stop
done

# The word search, its batch results and the manage-words page, light and
# dark. Xvfb's keyboard map has no Ruzezon letters: a Russian map is set for
# the typing and the usual one after it.
for theme in light dark; do
  agreed_home word-search "$theme"
  start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /my-vocabulary"
  wait_frame /my-vocabulary
  sleep 1.5 # the books load
  focus_app
  # The sixth stop is the first book's "搜索添加单词"; the search field takes the keyboard.
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Tab Tab Return
  sleep 1
  setxkbmap -display "$DISPLAY" ru
  /usr/bin/xdotool type --delay 100 "привет"
  sleep 2 # the second's wait and the answer
  # Past "全选" to the first result, ticked.
  /usr/bin/xdotool key --delay 150 Tab Tab space
  sleep 3.5 # the toasts gone
  shot word-search "${size%x*}-$theme"
  # Back to "批量导入", three lines in its field, then "批量搜索".
  /usr/bin/xdotool key --delay 150 shift+Tab shift+Tab shift+Tab Return Tab
  /usr/bin/xdotool type --delay 100 "дом"
  /usr/bin/xdotool key Return
  /usr/bin/xdotool type --delay 100 "книга"
  /usr/bin/xdotool key Return
  /usr/bin/xdotool type --delay 100 "вода"
  setxkbmap -display "$DISPLAY" us
  /usr/bin/xdotool key --delay 150 Tab Return
  sleep 2 # the page, the three searches
  /usr/bin/xdotool key --delay 150 Tab Tab space
  sleep 3.5 # the toasts gone
  shot batch-results "${size%x*}-$theme"
  stop
  # 我的词书 again; the fifth stop is the first book's menu, its third entry "管理单词".
  start QUEYAN_BENCH_CALL="/home AuthService.login dev-session-token;/home Navigator.toNamed /my-vocabulary"
  wait_frame /my-vocabulary
  sleep 1.5 # the books load
  focus_app
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Tab Return Down Down Down Return
  sleep 1.5 # the slide in and the first page
  shot manage-words "${size%x*}-$theme"
  stop
done

# The morphology page, empty, then with a word given to its controller and
# analysed (typing Ruzezon letters into Xvfb needs a keyboard map it lacks).
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /morphology-analysis"
wait_frame /morphology-analysis
sleep 0.7
shot morphology "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /morphology-analysis;/morphology-analysis MorphologyAnalysisController.updateQuery делать;/morphology-analysis MorphologyAnalysisController.analyze"
wait_frame /morphology-analysis
sleep 1.5 # the analyses answer
shot morphology-result "${size%x*}"
stop

# The declension query, empty, then with студент declined (dev server).
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /declension"
wait_frame /declension
sleep 0.7
shot declension "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /declension;/declension DeclensionQueryController.updateQuery студент;/declension DeclensionQueryController.analyze"
wait_frame /declension
sleep 1.5 # the answer
shot declension-result "${size%x*}"
stop

# The text check, empty, then with the example sentence checked (dev server).
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /text-check"
wait_frame /text-check
sleep 0.7
shot text-check "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /text-check;/text-check TextCheckController.updateInput Я учусь руский язык каждый день.;/text-check TextCheckController.executeCheckText"
wait_frame /text-check
sleep 1.5 # the answer
shot text-check-result "${size%x*}"
stop

# The dialect map, then Moscow picked by keyboard (Tab past the globe to the
# first region, Enter).
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /dialect-map"
wait_frame /dialect-map
sleep 4 # the web engine starts and the map loads
shot dialect-map "${size%x*}"
focus_app
/usr/bin/xdotool key --delay 150 Tab Tab Return
sleep 1
shot dialect-map-region "${size%x*}"
stop

# The stress page, empty, then with a sentence given to its controller.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /stress"
wait_frame /stress
sleep 0.7
shot stress "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /stress;/stress StressController.setInputText привет мир;/stress StressController.queryStress"
wait_frame /stress
sleep 1.5 # the answers
shot stress-result "${size%x*}"
stop
# The handwriting converter, empty, then with its sample; the
# practice board with its grid.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /handwriting"
wait_frame /handwriting
sleep 0.7
shot handwriting "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /handwriting;/handwriting HandwritingController.setDefaultText"
wait_frame /handwriting
sleep 0.7
shot handwriting-sample "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /handwriting/practice;/handwriting/practice HandwritingPracticeController.toggleGrid"
wait_frame /handwriting/practice
sleep 0.7
shot practice "${size%x*}"
stop
# The alphabet: every letter, the vowels, and the first vowel's page.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /alphabet"
wait_frame /alphabet
sleep 0.7
shot alphabet "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /alphabet;/alphabet AlphabetController.setFilter vowel"
wait_frame /alphabet
sleep 0.7
shot alphabet-vowels "${size%x*}"
focus_app
# The bar's back and settings buttons, the three filters, then the first card.
/usr/bin/xdotool key --delay 150 Tab Tab Tab Tab Tab Tab Return
sleep 1
shot alphabet-detail "${size%x*}"
stop
# The pronunciation course, light and dark: its three tabs, each made
# current by a click on the tab bar (under the title card, in the content at
# most 900 wide), then the detail page of rule 3.
for theme in light dark; do
  agreed_home pronunciation "$theme"
  width=${size%x*}
  content=$((width - 32 < 900 ? width - 32 : 900))
  left=$(((width - content) / 2))
  for tab in 0 1 2; do
    start QUEYAN_BENCH_CALL="/home Navigator.toNamed /pronunciation"
    wait_frame /pronunciation
    sleep 1
    /usr/bin/xdotool mousemove --sync $((left + 4 + (content - 8) * (2 * tab + 1) / 6)) 226 click 1
    sleep 0.7
    shot "pronunciation-$tab" "$width-$theme"
    stop
  done
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /pronunciation/rule/3"
  wait_frame /pronunciation/rule/3
  sleep 1
  shot pronunciation-rule "$width-$theme"
  stop
done
# Grammar: the topics with their figures and categories, then the first topic.
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /grammar"
wait_frame /grammar
sleep 0.7
shot grammar "${size%x*}"
stop
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /grammarDetail/noun_cases"
wait_frame /grammarDetail/noun_cases
sleep 0.7
shot grammar-detail "${size%x*}"
stop
# The grammar test, light and dark, by keyboard: the start view; Enter
# starts it; B answers the first question; the five comprehensive questions
# answered A, one after the other, end on the result.
for theme in light dark; do
  agreed_home grammar-test "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /grammarTest/noun_cases"
  wait_frame /grammarTest/noun_cases
  sleep 0.7
  shot grammar-test-start "${size%x*}-$theme"
  focus_app
  /usr/bin/xdotool key Return
  sleep 0.5
  shot grammar-test-question "${size%x*}-$theme"
  /usr/bin/xdotool key b
  sleep 0.5
  shot grammar-test-feedback "${size%x*}-$theme"
  stop
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /grammar;/grammar GrammarTestController.startComprehensiveTest;/grammar Navigator.toNamed /grammarTest/all"
  wait_frame /grammarTest/all
  sleep 0.7
  focus_app
  for _ in 1 2 3 4 5; do
    /usr/bin/xdotool key --delay 150 a Return
  done
  sleep 0.5
  shot grammar-test-result "${size%x*}-$theme"
  stop
done
# The quest course, light and dark: the map; its first level opened by
# keyboard (the bar's back and menu buttons, then the first node); its test
# with B picked; the result of a test ended unanswered.
for theme in light dark; do
  agreed_home quest "$theme"
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /quest-map"
  wait_frame /quest-map
  sleep 1 # the glide to the current level
  shot quest-map "${size%x*}-$theme"
  focus_app
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Return
  sleep 1
  shot quest-knowledge "${size%x*}-$theme"
  stop
  start QUEYAN_BENCH_CALL="/home Navigator.toNamed /quest-map"
  wait_frame /quest-map
  sleep 1
  focus_app
  /usr/bin/xdotool key --delay 150 Tab Tab Tab Return
  sleep 1
  # "跳过学习" is the bar's second stop.
  /usr/bin/xdotool key --delay 150 Tab Tab Return
  sleep 0.5
  /usr/bin/xdotool key b
  sleep 0.5
  shot quest-test "${size%x*}-$theme"
  stop
done
# Progressive learning: the preview of the first word, then the four-choice
# stage, reached by passing over the five words of the preview and of the
# listening stage (calls after the preview's first frame).
start QUEYAN_BENCH_CALL="/home Navigator.toNamed /progressive-learning/wb-1"
wait_frame /progressive-learning/wb-1
sleep 1.5 # the batch and the stress answer
shot progressive-preview "${size%x*}"
stop
skips=$(printf ';item:wordDetailStage ProgressiveLearningController.skipCurrentWord%.0s' $(seq 10))
start QUEYAN_BENCH_ITEM=wordDetailStage QUEYAN_BENCH_CALL="/home Navigator.toNamed /progressive-learning/wb-1$skips"
wait_frame /progressive-learning/wb-1
sleep 2
shot progressive-choice "${size%x*}"
stop
# Word flashcards of the dev server's book: the first card, then turned by
# Space; the loop's dialog from the app bar's last button; the completion
# screen once every card is judged (more calls than cards: the rest do nothing).
start QUEYAN_BENCH_ITEM=currentCard QUEYAN_BENCH_CALL="/home Navigator.toNamed /flashcardLearning?bookId=wb-1"
wait_frame item:currentCard
sleep 1.5 # the stress answer
shot flashcard-front "${size%x*}"
focus_app
/usr/bin/xdotool key space
sleep 1.2 # the turn and the back's look-ups
shot flashcard-back "${size%x*}"
/usr/bin/xdotool mousemove --sync $((${size%x*} - 58)) 40 click 1
sleep 1
shot flashcard-dialog "${size%x*}"
stop
swipes=$(printf ';item:currentCard FlashcardController.handleSwipeRight%.0s' $(seq 40))
start QUEYAN_BENCH_ITEM=currentCard QUEYAN_BENCH_CALL="/home Navigator.toNamed /flashcardLearning?bookId=wb-1$swipes"
wait_frame item:currentCard
sleep 3 # the moves and the completion screen's opening
shot flashcard-completion "${size%x*}"
stop
# Dark, by keyboard alone: the focus ring and the text-on-dark colours.
home="$work/home-${size%x*}-keys-dark"
fresh_home dark 1.0
env "${home_env[@]}" "$build/tools/probe/bench_agree_terms" hasAgreedToTerms=true marketingPosterEnabled=false >/dev/null 2>&1 ||
  { echo "cannot mark the terms agreed" >&2; exit 1; }
# keys_shot NAME ROUTE CALL KEYS…: the page opened by CALL, the keys pressed one by one.
keys_shot() {
  local name=$1 route=$2 call=$3
  shift 3
  start QUEYAN_BENCH_CALL="$call"
  wait_frame "$route"
  sleep 1.5 # the page slides in and its data loads
  focus_app
  for key in "$@"; do
    /usr/bin/xdotool key --delay 150 "$key"
  done
  sleep 0.7
  shot "$name" "${size%x*}-dark"
  stop
}
keys_shot keys-language /switchLanguage "/home Navigator.toNamed /switchLanguage" Tab Tab
keys_shot keys-login /login "/home Navigator.toNamed /login" Tab Tab Tab Tab Tab
start QUEYAN_BENCH_CALL="/home VocabularyBookIconUtils.openWordList wb-1"
wait_frame /wordbook-words
sleep 1.5 # the first page of words loads
# A tap on the second card, off its word, then the keys.
/usr/bin/xdotool mousemove --sync $((${size%x*} - 60)) 520 click 1
sleep 1.5
focus_app
/usr/bin/xdotool key --delay 300 Right Right
sleep 0.7
shot keys-quick-review "${size%x*}-dark"
stop
keys_shot keys-detail /learning-record/detail "/home Navigator.toNamed /learning-record/detail" Next
keys_shot keys-about /about "/home Navigator.toNamed /about" Tab Tab
keys_shot keys-settings /settings "/home Navigator.toNamed /settings" Tab Tab Tab
keys_shot keys-dev /dev "/home Navigator.toNamed /dev" Tab Tab Tab
