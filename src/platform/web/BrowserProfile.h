#pragma once

class QWebEngineProfile;

// The one persistent browser profile of the process (cookies, cache, history
// under the user's data folder), shared by every browser window. It belongs
// to the application object and lives until the application ends.
QWebEngineProfile* browserProfile();
