#pragma once
#include "shell/MainApp.h"

// The start procedure: marks the process with its hidden window, and
// creates the one MainApp, which opens the first main window. Returns the
// MainApp, or null when the process had already been started (or the
// start failed, which shows "Main Error: " and the description). pages, when
// given, open instead of the home page: the first in the first window, each
// further one in a window of its own.
MainApp* startup(MainApp::VoiceFactory voiceFactory = {}, const QList<QUrl>& pages = {});
// True when the process start marker exists.
bool processMarkerExists();
