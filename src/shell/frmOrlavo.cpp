#include "shell/frmOrlavo.h"

#include "pane/ctlWebBrowser.h"
#include "shell/MainApp.h"
#include "speech/MSAgent.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

frmOrlavo::frmOrlavo(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Orlavo 2000"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_pane = new ctlWebBrowser(this);
    setCentralWidget(m_pane);

    // Status bar: panel 1 is the message area the pane writes; panels 2 and
    // 3 show the date and the time and keep themselves current.
    statusBar()->showMessage(QStringLiteral("Status"));
    m_dateLabel = new QLabel(this);
    m_timeLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_dateLabel);
    statusBar()->addPermanentWidget(m_timeLabel);
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_dateLabel->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        m_timeLabel->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
    tick();

    QMenu* speech = menuBar()->addMenu(QStringLiteral("Spee&ch"));
    m_enableSpeech = speech->addAction(QStringLiteral("Enable Speech"));
    m_enableSpeech->setCheckable(true);
    connect(m_enableSpeech, &QAction::triggered, this, [this] {
        // The item's check is already inverted by the trigger.
        if (!m_mainApp)
            return;
        if (m_enableSpeech->isChecked())
            m_mainApp->SpeechInit(this);
        else
            m_mainApp->SpeechTerminate();
    });
}

frmOrlavo::~frmOrlavo()
{
    unload();
}

void frmOrlavo::setMainApp(MainApp* app)
{
    m_mainApp = app;
    if (app)
        app->attachWindow(this);
}

bool frmOrlavo::speechChecked() const
{
    return m_enableSpeech && m_enableSpeech->isChecked();
}

void frmOrlavo::Say(const QString& strText, bool blnDontShutup)
{
    if (!speechChecked() || !m_mainApp)
        return;
    if (MSAgent* engine = m_mainApp->gMSAgent())
        engine->Say(strText, blnDontShutup);
}

void frmOrlavo::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void frmOrlavo::load()
{
    resize(8500 / 15, 6500 / 15);
    move(500 / 15, 350 / 15);
    m_pane->SetStatusBar(statusBar());
    m_pane->setSpeechNotify(this);
}

void frmOrlavo::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

void frmOrlavo::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_pane)
        m_pane->Terminate();
    if (m_mainApp)
        m_mainApp->detachWindow(this, speechChecked());
    m_mainApp = nullptr;
}
