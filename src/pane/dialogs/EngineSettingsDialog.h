#pragma once
#include "platform/SpeakingDialog.h"

#include <QPointer>
#include <QString>

class Announcer;
class BrowserControl;
class HistoryDatabase;
class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The browser engine's settings ("&IE Settings"): scripts, images, a minimum
// font size, a default zoom, the engine's home page address, clearing
// the cookies, the cache and the history of pages read, and whether a
// download asks where to save it. Every control announces itself on focus
// through the announcer it is given. The choices are stored
// under "pnlBrowser", "Settings" and applied to a browser at its creation.
class EngineSettingsDialog : public SpeakingDialog {
    Q_OBJECT
public:
    struct Values {
        bool javaScript = true;
        bool images = true;
        int minimumFontSize = 0;  // points, 0 = the engine's own
        int defaultZoom = 100;    // percent
        QString homeAddress;      // empty = the shipped start page
        bool askWhereToSave = false;   // downloads: ask, else the download folder
    };

    // history, when given, is what "Clear history" empties; without one the
    // button is disabled.
    EngineSettingsDialog(QWidget* parent, BrowserControl* browser, Announcer* announcer,
                         HistoryDatabase* history = nullptr);

    // Shows the dialog modal over parent's window and returns at once; OK
    // stores and applies the choices. The dialog deletes itself when done.
    static void open(QWidget* parent, BrowserControl* browser, Announcer* announcer,
                     HistoryDatabase* history = nullptr);
    // Applies the stored choices to a browser (the pane calls it at creation).
    static void applyStored(BrowserControl* browser);
    static void apply(BrowserControl* browser, const Values& values);
    static Values stored();
    // The stored home address alone (empty: the shipped start page).
    static QString storedHomeAddress();
    static void store(const Values& values);

    Values values() const;

    QCheckBox* javaScriptBox() const { return m_javaScript; }
    QCheckBox* imagesBox() const { return m_images; }
    QSpinBox* minimumFontSizeBox() const { return m_fontSize; }
    QSpinBox* defaultZoomBox() const { return m_zoom; }
    QLineEdit* homeAddressBox() const { return m_home; }
    QPushButton* clearCookiesButton() const { return m_clearCookies; }
    QPushButton* clearCacheButton() const { return m_clearCache; }
    QPushButton* clearHistoryButton() const { return m_clearHistory; }
    QCheckBox* askWhereToSaveBox() const { return m_askWhereToSave; }

private:
    void createControls();
    QDialogButtonBox* layOut();
    void watchControls(QDialogButtonBox* buttons);
    QString focusPhrase(QWidget* control) const override;
    void clearCookies();
    void clearCache();
    void clearHistory();
    void accepted();

    QPointer<BrowserControl> m_browser;
    QCheckBox* m_javaScript;
    QCheckBox* m_images;
    QSpinBox* m_fontSize;
    QSpinBox* m_zoom;
    QLineEdit* m_home;
    QPushButton* m_clearCookies;
    QPushButton* m_clearCache;
    QPushButton* m_clearHistory;
    QCheckBox* m_askWhereToSave;
    QPointer<HistoryDatabase> m_history;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
