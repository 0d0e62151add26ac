#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QWebEngineDownloadRequest;

// The downloads of one page. A download goes to the desktop's download
// folder (XDG_DOWNLOAD_DIR), or where the user says when asking is on,
// under a name that takes no existing file's place. Only a download the
// user asked for (userAsked) is taken, and no more than kMaxAtOnce at once;
// the rest are refused. Each download reports its start, every tenth of its
// size, and its end, once each.
class PageDownloads : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxAtOnce = 3;
    // Downloads a page asks for by itself are told refused this many times
    // within a few seconds; a page that keeps asking is refused in silence.
    static constexpr int kMaxToldRefusals = 3;

    // Asks the user where to save: returns the chosen path, or an empty
    // text when the user cancelled.
    using AskWhere = std::function<QString(const QString& suggestedPath)>;

    explicit PageDownloads(QObject* parent = nullptr);
    // Downloads still under way when the page goes are cancelled.
    ~PageDownloads() override;

    // Whether the user is asked where to save (through askWhere).
    void setAskWhere(bool ask, AskWhere askWhere);

    // Takes or refuses a download the page asked for; must run in the
    // engine's downloadRequested (the request is dropped after it).
    void take(QWebEngineDownloadRequest* request, bool userAsked);

    struct UnderWay {
        QString name;
        int percent = -1;   // -1 while the size is not known
    };
    QList<UnderWay> underWay() const;
    // The user opened another page: its own refusals are told afresh.
    void startAfresh() { m_unaskedRefusals = 0; }

    // The desktop's download folder (made when missing).
    static QString downloadFolder();

signals:
    void began(const QString& name);
    // The download has reached another tenth: 10, 20, ... 90.
    void progressed(const QString& name, int percent);
    void completed(const QString& name, const QString& path, const QString& mimeType);
    void failed(const QString& name, const QString& reason);
    // reason is empty for a download the user did not ask for.
    void refused(const QString& name, const QString& reason);
    void cancelled(const QString& name);
    // The page led to a file on this computer the engine does not show
    // (a PDF): it is not copied, and whoever may show it is told.
    void localFileAsked(const QString& path);

private:
    struct Running {
        QPointer<QWebEngineDownloadRequest> request;
        QString name;
        QString path;
        int tenths = 0;   // tenths told so far
    };
    void follow(QWebEngineDownloadRequest* request, const QString& path);
    bool resume(QWebEngineDownloadRequest* request);
    void refuseUnasked(QWebEngineDownloadRequest* request, const QString& name);
    bool askWhere(QWebEngineDownloadRequest* request, const QString& name, QString& path);
    void watch(QWebEngineDownloadRequest* request);
    void onProgress(QWebEngineDownloadRequest* request);
    void onStateChanged(QWebEngineDownloadRequest* request);
    int percentOf(const QWebEngineDownloadRequest* request) const;

    // The page's own downloads, refused.
    int m_unaskedRefusals = 0;
    QElapsedTimer m_sinceUnaskedRefusal;
    // A save question is open (it runs a loop of its own, in which the page
    // may ask for more): one question at a time.
    bool m_asking = false;
    bool m_askWhere = false;
    AskWhere m_askWhereFn;
    QHash<quint32, Running> m_running;   // by the request's id
};
