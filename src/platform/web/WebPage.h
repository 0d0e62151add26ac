#pragma once
#include <QElapsedTimer>
#include "platform/web/PageDialogs.h"

#include <QWebEnginePage>

// The page of the browser control. Page dialogs (alert, confirm, prompt) go
// through the dialogs its owner hands down (the program's spoken message
// boxes); page scripts cannot trap the user in an endless run of them. A new window the user asks for (a link with
// target=_blank) opens in this same page; script-made pop-ups are ignored.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    void setDialogs(PageDialogs dialogs) { m_dialogs = std::move(dialogs); }

protected:
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;

private:
    // True when another page dialog may be shown: after several dialogs in
    // quick succession the rest of the document's dialogs are suppressed.
    bool dialogAllowed();
    void dialogClosed();
    QWidget* dialogParent() const;

    PageDialogs m_dialogs;
    int m_rapidDialogs = 0;
    bool m_dialogsBlocked = false;
    QElapsedTimer m_sinceLastDialog;
};
