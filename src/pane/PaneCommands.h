#pragma once

// What the main window's menus ask of the pane.
enum class PaneCommand {
    SaveAs,                       // the page, to a file the user picks
    Print,
    EngineSettings,               // the browser engine's settings dialog
    FocusSideBar,
    FocusTextPane,
    FocusAddressBox,
    FocusToolbar,
    OpenWebSite,                  // an empty address box, focused
    SwitchStatusChangeFeedback,
    RecogniseImage,               // reads the picture of the link at the text pane's caret
    ReadArticle,                  // the page's article alone, or the whole page again
    GoToAddressBox,               // the address box focused and said, its text selected
    NextPart,                     // F6: address box, page, text pane, side bar, links list
    PreviousPart,
};

// The pane's aids the Settings menu switches on and off.
enum class PaneAid { RoleWords, FocusModeOnTab, PageSummary, ArticleReading };

// The Edit menu's commands on the text pane.
enum class EditCommand { Cut, Copy, Paste, SelectAll };

// The toolbar's buttons, left to right (the Go menu has the first six).
enum class ToolbarButton { Back, Forward, Stop, Refresh, Home, Search, Print };
inline constexpr int kToolbarButtonCount = 7;
