#pragma once
#include "shell/MainApp.h"

// The start procedure: marks the process with its hidden window, and
// creates the one MainApp, which opens the first main window. Returns the
// MainApp, or null when the process had already been started (or the
// start failed, which shows "Main Error: " and the description).
MainApp* startup(MainApp::VoiceFactory voiceFactory = {});
// True when the process start marker exists.
bool processMarkerExists();
