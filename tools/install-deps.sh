#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to re-run.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config git lld
  # Qt 6.4 and friends
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev-tools qt6-l10n-tools
  qt6-multimedia-dev qt6-speech-dev qt6-svg-dev qt6-5compat-dev
  qt6-webengine-dev qt6-webchannel-dev qt6-httpserver-dev qt6-websockets-dev
  qt6-qpa-plugins qt6-image-formats-plugins libqt6sql6-sqlite
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qt5compat-graphicaleffects qml6-module-qtmultimedia
  qml6-module-qttexttospeech qml6-module-qtwebengine qml6-module-qtwebchannel
  qml6-module-qt-labs-platform qml6-module-qt-labs-folderlistmodel qml6-module-qtcore
  # libraries
  qcoro-qt6-dev nlohmann-json3-dev libarchive-dev qtkeychain-qt6-dev libqrencode-dev libglib2.0-dev shared-mime-info
  libfontconfig-dev
  libbenchmark-dev libsqlite3-dev
  # the content check spells every Ruzezon word against the Russian dictionary
  libhunspell-dev hunspell-ru
  # the offline speech tests build a tiny voice model over Debian's espeak data
  python3-onnx espeak-ng-data
  # runtime services used by the program and its tests
  dbus dbus-x11 xvfb xauth
  # checking the installed desktop entry and metainfo
  desktop-file-utils appstream
  gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-pulseaudio
  # the AAC encoder of the word recordings
  gstreamer1.0-plugins-bad
  # the system speech engine, and a sound server for the playback tests' null sink; paplay and
  # pactl feed the recording tests' fake microphone
  speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin pulseaudio pulseaudio-utils
  # the clips the fake speech servers speak and the letter and syllable recordings the program
  # ships, made at build time (ffmpeg trims them and encodes the M4A ones)
  espeak-ng lame ffmpeg
  # fonts and icons
  fonts-noto-cjk fonts-noto-color-emoji fonts-roboto fonts-dejavu-core
  fonts-material-design-icons-iconfont
  )
# The npm client, for the fonts of package.json, unless Node.js brought one.
command -v npm >/dev/null || packages+=(npm)


missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The script fonts bundled at build time come from npm (package.json, pinned
# by package-lock.json).
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(cd "$root" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
