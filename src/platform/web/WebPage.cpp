#include "platform/web/WebPage.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

namespace {
// A dialog opened within this time of the previous one closing counts as rapid.
constexpr qint64 kRapidDialogMs = 1000;
// This many rapid dialogs in a row block the document's further dialogs.
constexpr int kMaxRapidDialogs = 5;
// Page texts shown in a box are cut to a sane length.
constexpr qsizetype kMaxDialogText = 4000;

QString clamp(const QString& text)
{
    return text.size() > kMaxDialogText ? text.left(kMaxDialogText) : text;
}
} // namespace

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        m_rapidDialogs = 0;
        m_dialogsBlocked = false;
    });
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                if (request.isUserInitiated())
                    load(request.requestedUrl());
            });
}

QWidget* WebPage::dialogParent() const
{
    return QWebEngineView::forPage(this);
}

bool WebPage::dialogAllowed()
{
    if (m_dialogsBlocked)
        return false;
    if (m_sinceLastDialog.isValid() && m_sinceLastDialog.elapsed() < kRapidDialogMs) {
        if (++m_rapidDialogs >= kMaxRapidDialogs) {
            m_dialogsBlocked = true;
            return false;
        }
    } else {
        m_rapidDialogs = 0;
    }
    return true;
}

void WebPage::dialogClosed()
{
    m_sinceLastDialog.start();
}

void WebPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    if (!m_dialogs.alert || !dialogAllowed())
        return;
    m_dialogs.alert(dialogParent(), clamp(msg));
    dialogClosed();
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    if (!m_dialogs.confirm || !dialogAllowed())
        return false;
    const bool ok = m_dialogs.confirm(dialogParent(), clamp(msg));
    dialogClosed();
    return ok;
}

bool WebPage::javaScriptPrompt(const QUrl&, const QString& msg, const QString& defaultValue,
                               QString* result)
{
    if (!m_dialogs.prompt || !dialogAllowed())
        return false;
    QString value = clamp(defaultValue);
    const bool ok = m_dialogs.prompt(dialogParent(), clamp(msg), &value);
    dialogClosed();
    if (ok && result)
        *result = value;
    return ok;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                       const QString&)
{
    // Page console output is the page's own business; it is neither shown nor
    // trusted for anything.
}
