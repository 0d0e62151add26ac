#pragma once
#include <QString>

// Every group and key of the settings store, each spelled once. A value is
// addressed by application group, section and key; both groups use the one
// section. The texts are what users' settings files hold: never change them.
// Each key's type, default and range are in SettingsTable.
namespace Store {

// Settings groups: the main window's and the pane's.
inline const QString kTitle = QStringLiteral("Orlavo 2000");   // the main window
inline const QString kPane = QStringLiteral("pnlBrowser");     // the browser pane
// The section of both groups.
inline const QString kSettings = QStringLiteral("Settings");

// "Orlavo 2000": the window's placement in twips, speech and feedback.
inline const QString kMainLeft = QStringLiteral("MainLeft");
inline const QString kMainTop = QStringLiteral("MainTop");
inline const QString kMainWidth = QStringLiteral("MainWidth");
inline const QString kMainHeight = QStringLiteral("MainHeight");
inline const QString kSpeech = QStringLiteral("Speech");             // "True" or "False"
inline const QString kKeyEcho = QStringLiteral("KeyEcho");           // "True" or "False"
inline const QString kRate = QStringLiteral("Rate");                 // menu position
inline const QString kPitch = QStringLiteral("Pitch");               // menu position
inline const QString kStatusChange = QStringLiteral("StatusChange"); // "True" or "False"
// The Speech Settings dialog's choices beside the menus' rate and pitch.
inline const QString kPunctuation = QStringLiteral("Punctuation");   // "none", "some", "most", "all"
inline const QString kVoiceBackend = QStringLiteral("VoiceBackend"); // "auto", "speechd", "espeak"
inline const QString kVoiceName = QStringLiteral("VoiceName");       // the backend's voice name
inline const QString kVolume = QStringLiteral("Volume");             // percent, 0-100
inline const QString kKeyEchoSays = QStringLiteral("KeyEchoSays");   // "characters" or "keys"
// Whether the text pane's lines are read with what their elements are.
inline const QString kRoleWords = QStringLiteral("RoleWords");       // "True" or "False"

// "pnlBrowser": the pane's options, splitters, addresses and engine settings.
inline const QString kSideBar = QStringLiteral("SideBar");           // menu position
inline const QString kTextHistory = QStringLiteral("TextHistory");   // menu position
inline const QString kHome = QStringLiteral("Home");                 // menu position
inline const QString kFocus = QStringLiteral("Focus");               // menu position
inline const QString kSplitter = QStringLiteral("Splitter");         // side-bar width ratio
inline const QString kSplitterH = QStringLiteral("SplitterH");       // text-pane height ratio
inline const QString kStartingAddress = QStringLiteral("StartingAddress");
inline const QString kSearchAddress = QStringLiteral("SearchAddress");
inline const QString kJavaScript = QStringLiteral("JavaScript");     // "True" or "False"
inline const QString kImages = QStringLiteral("Images");             // "True" or "False"
inline const QString kMinimumFontSize = QStringLiteral("MinimumFontSize");
inline const QString kDefaultZoom = QStringLiteral("DefaultZoom");
inline const QString kHomeAddress = QStringLiteral("HomeAddress");
// Whether a download asks where to save it, else goes to the download folder.
inline const QString kAskWhereToSave = QStringLiteral("AskWhereToSave");   // "True" or "False"
inline const QString kQuickNavigation = QStringLiteral("QuickNavigation");   // "True" or "False"
inline const QString kPageSummary = QStringLiteral("PageSummary");         // the summary after the title
inline const QString kArticleReading = QStringLiteral("ArticleReading");   // every page as its article
// Days the history keeps the pages read, today included.
inline const QString kHistoryDays = QStringLiteral("HistoryDays");

}
