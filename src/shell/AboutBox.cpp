#include "shell/AboutBox.h"

#include "shell/MainApp.h"
#include "shell/ProgramIcon.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Positions and sizes are designed in twips; the box is laid out at 15 twips
// per pixel (96 dpi), its fonts scale with the screen.
constexpr int kTwipsPerPixel = 15;
// Each value is divided on its own and the fraction is dropped: a height of 552 twips becomes 36
// pixels, not 36.8.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

QLineEdit* textLine(QWidget* parent, const QString& text, const QRect& place)
{
    // A borderless read-only text box on the menu colour reads as a label but
    // still takes the focus, so each line can be reached and heard.
    auto* line = new QLineEdit(text, parent);
    line->setAccessibleName(text);
    line->setReadOnly(true);
    line->setFrame(false);
    line->setAlignment(Qt::AlignCenter);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
    line->setPalette(palette);
    line->setGeometry(place);
    // Keeps the start of the text in view when it is wider than the line.
    line->setCursorPosition(0);
    return line;
}

// Widens a line, and the box with it, until its whole text shows in the
// line's font: the designed widths cut a bold line at common font sizes
// ("...Brenmoor. A").
void widenToText(QDialog* box, QLineEdit* line)
{
    const int margin = 8;
    const QFontMetrics metrics(line->font());
    const int needed = metrics.horizontalAdvance(line->text()) + 2 * margin;
    QRect place = line->geometry();
    place.setHeight(std::max(place.height(), metrics.height() + 4));
    if (needed > place.width()) {
        const int boxWidth = std::max(box->width(), place.left() + needed + margin);
        if (boxWidth > box->width())
            box->setFixedWidth(boxWidth);
        place.setWidth(needed);
    }
    line->setGeometry(place);
}

} // namespace

AboutBox::AboutBox(QObject* parent) : QObject(parent) {}

QPushButton* AboutBox::okButton() const
{
    return m_ok;
}

AboutBox::~AboutBox()
{
    // The dialog may already have gone with its owner window; the guarded pointer is then null and
    // the delete does nothing.
    delete m_window.data();
}

AboutBox* AboutBox::instance()
{
    // Owned by the application object, so it goes before Qt shuts down.
    static QPointer<AboutBox> theBox;
    // The guarded pointer turns null once the application object has deleted the box, so a later
    // call makes a new one instead of returning a dangling pointer.
    if (!theBox)
        theBox = new AboutBox(qApp);
    return theBox;
}

QString AboutBox::platformLine(int major, int minor, int revision)
{
    return tr("For Linux, %1").arg(QString::number(major) + QLatin1Char('.') + QString::number(minor)
                                    + QString::number(revision));
}

QString AboutBox::platformLine()
{
    return platformLine(ORLAVO_VERSION_MAJOR, ORLAVO_VERSION_MINOR, ORLAVO_VERSION_PATCH);
}

void AboutBox::setMainApp(MainApp* mainApp)
{
    m_mainApp = mainApp;
}

void AboutBox::show(QWidget* owner)
{
    // A window that is still open is reused and brought forward; owner is then ignored.
    if (!m_window)
        build(owner);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
}

void AboutBox::build(QWidget* owner)
{
    auto* box = new QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                       | Qt::MSWindowsFixedSizeDialogHint);
    box->setModal(false);
    box->setWindowTitle(tr("About Orlavo 2000"));
    box->setFixedSize(twips(0, 0, 4110, 2595).size());
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);

    m_seriesLine = textLine(box, QStringLiteral("Brenmoor Speech Series"), twips(360, 120, 3435, 255));
    auto* icon = new QLabel(box);
    icon->setGeometry(twips(240, 540, 480, 480));
    icon->setPixmap(ProgramIcon::icon().pixmap(icon->size()));
    icon->setAccessibleName(QStringLiteral("Orlavo 2000"));
    m_titleLine = textLine(box, QStringLiteral("Orlavo 2000"), twips(900, 540, 2955, 552));
    QFont titleFont = font;
    titleFont.setPointSizeF(18);
    m_titleLine->setFont(titleFont);
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(twips(420, 1245, 3300, 30));
    m_platformLine = textLine(box, platformLine(), twips(600, 1320, 2895, 228));
    m_rightsLine = textLine(box, tr("Copyright 2000 Brenmoor. All rights reserved."),
                            twips(660, 1560, 2892, 228));
    m_contactLine = textLine(box, tr("Contact Brenmoor for support."), twips(900, 1800, 2352, 252));

    m_ok = new QPushButton(tr("OK"), box);
    m_ok->setGeometry(twips(1560, 2160, 912, 312));
    fitToText(box);
    // Default and cancel at once: Enter presses it, and so does Escape
    // (the dialog's own Escape closes it the same way).
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, box, &QDialog::accept);
    connect(box, &QDialog::finished, this, &AboutBox::closed);
    box->installEventFilter(this);

    // Focus order: OK, then the lines top to bottom.
    QWidget::setTabOrder(m_ok, m_seriesLine);
    QWidget::setTabOrder(m_seriesLine, m_titleLine);
    QWidget::setTabOrder(m_titleLine, m_platformLine);
    QWidget::setTabOrder(m_platformLine, m_rightsLine);
    QWidget::setTabOrder(m_rightsLine, m_contactLine);
    for (QWidget* w : {static_cast<QWidget*>(m_ok.data()), static_cast<QWidget*>(m_titleLine.data()),
                       static_cast<QWidget*>(m_seriesLine.data()), static_cast<QWidget*>(m_platformLine.data()),
                       static_cast<QWidget*>(m_rightsLine.data()), static_cast<QWidget*>(m_contactLine.data())})
        w->installEventFilter(this);

    if (owner) {
        const QRect ownerFrame = owner->frameGeometry();
        box->move(ownerFrame.center() - QPoint(box->width() / 2, box->height() / 2));
    }
    m_window = box;
}

void AboutBox::fitToText(QDialog* box)
{
    for (QLineEdit* line : {m_seriesLine.data(), m_titleLine.data(), m_platformLine.data(),
                            m_rightsLine.data(), m_contactLine.data()})
        widenToText(box, line);
    // The lines below the title, and the button, stay centred in the box.
    for (QWidget* w : {static_cast<QWidget*>(m_seriesLine.data()), static_cast<QWidget*>(m_platformLine.data()),
                       static_cast<QWidget*>(m_rightsLine.data()), static_cast<QWidget*>(m_contactLine.data()),
                       static_cast<QWidget*>(m_ok.data())})
        w->move((box->width() - w->width()) / 2, w->y());
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == m_window) {
        // The box's text ends with it: what the user does next is heard at once.
        if (m_mainApp && m_mainApp->engine())
            m_mainApp->engine()->endProtected();
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == m_ok) {
            okGotFocus();
        } else if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            if (m_mainApp)
                m_mainApp->say(line->text(), false);
        }
    }
    return QObject::eventFilter(watched, event);
}

void AboutBox::okGotFocus()
{
    const QString crlf = QStringLiteral("\r\n");
    if (!m_announced) {
        m_announced = true;
        const QString text = m_titleLine->text() + crlf + m_seriesLine->text() + crlf + m_platformLine->text() + crlf
            + m_rightsLine->text() + crlf + m_contactLine->text() + tr("O.K. button");
        if (m_mainApp)
            m_mainApp->say(text, true);
    } else if (m_mainApp) {
        m_mainApp->say(m_ok->text(), false);
    }
}

void AboutBox::closed()
{
    // The window goes; the object, with its first-announcement flag, stays.
    m_mainApp = nullptr;
    // This runs inside the dialog's own finished signal, so the deletion has to wait for the event
    // loop. Clearing the pointer at once makes a show that comes before the deletion build a new
    // window.
    if (m_window)
        m_window->deleteLater();
    m_window = nullptr;
}
