#!/usr/bin/env bash
# Starts the built program as a first start gives it (empty settings store,
# the shipped voice file) in a shown window (PLATFORM=offscreen, or xcb on a
# private Xvfb), heard through a private speech-dispatcher at LogLevel 5, and
# prints what the daemon was given to say. Needs speech-dispatcher and Xvfb.
set -u
root=$(mktemp -d /tmp/orlavo-default.XXXXXX); chmod 700 $root
mkdir -p $root/{config,data,cache,home,sd/conf,sd/logs,sd/home}
cp -r /etc/speech-dispatcher/. $root/sd/conf/
grep -vE '^\s*(LogLevel|LogDir|AudioOutputMethod|AddModule|DefaultModule)' /etc/speech-dispatcher/speechd.conf > $root/sd/conf/speechd.conf
printf 'LogLevel 5\nLogDir "%s"\nAudioOutputMethod "libao"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n' $root/sd/logs >> $root/sd/conf/speechd.conf
echo default_driver=null > $root/sd/home/.libao
HOME=$root/sd/home XDG_RUNTIME_DIR=$root/sd XDG_CACHE_HOME=$root/sd speech-dispatcher --run-single --timeout 0 --log-level 5 --log-dir $root/sd/logs --config-dir $root/sd/conf --communication-method unix_socket --socket-path $root/sd/speechd.sock --pid-file $root/sd/pid >/dev/null 2>&1 &
sd=$!
Xvfb :77 -screen 0 1280x1024x24 >/dev/null 2>&1 &
xv=$!
sleep 2
env QT_QPA_PLATFORM=${PLATFORM:-xcb} DISPLAY=:77 XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache HOME=$root/home \
  XDG_RUNTIME_DIR=$root SPEECHD_ADDRESS=unix_socket:$root/sd/speechd.sock QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking" \
  timeout ${RUN_SECONDS:-25} "$(cd "$(dirname "$0")/.." && pwd)/build/bin/orlavo" "$@" > $root/orlavo.out 2>&1
kill $sd $xv 2>/dev/null; sleep 1
echo "store:"; cat "$root/config/Orlavo 2000/orlavo.ini" 2>/dev/null | head -20
echo "== what the daemon was given, in order (CANCEL: cut off):"
grep -a "DATA:|" $root/sd/logs/speech-dispatcher.log | grep -av 'SPEAK$\|DATA:|\.$\|SET SELF' | sed 's/.*DATA:|//'
echo "(daemon log: $root/sd/logs/speech-dispatcher.log)"
