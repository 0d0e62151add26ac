/*
 * Lists past utterances for walking by ear and copying. The list is filled once at construction;
 * after that, moving the selection speaks through the announcer, which must outlive the box, and
 * keys reach copyCurrent() through an event filter on the list.
 */
#include "pane/dialogs/SpeechHistoryBox.h"

#include "platform/input/KeyMap.h"
#include "platform/Announcer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

SpeechHistoryBox::SpeechHistoryBox(const QStringList& utterances, Announcer& announcer,
                                   QWidget* parent)
    : QDialog(parent), m_announcer(announcer), m_list(new QListWidget(this))
{
    setWindowTitle(tr("Speech History"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    m_list->addItems(utterances);
    m_list->installEventFilter(this);
    // Selected before the signal is connected, so the newest entry is not said here but queued
    // after the opening phrase below.
    if (m_list->count() > 0)
        m_list->setCurrentRow(m_list->count() - 1);
    connect(m_list, &QListWidget::currentTextChanged, this,
            [this](const QString& text) { m_announcer.say(text, false); });
    const QString opening = m_list->count() == 1 ? tr("Speech History, %1 item").arg(1)
                                                 : tr("Speech History, %1 items").arg(m_list->count());
    m_announcer.say(opening, false);
    if (m_list->currentItem())
        m_announcer.sayQueued(m_list->currentItem()->text());
}

void SpeechHistoryBox::copyCurrent()
{
    // An empty list has no current item: the clipboard is left alone and nothing is said.
    if (!m_list->currentItem())
        return;
    QGuiApplication::clipboard()->setText(m_list->currentItem()->text());
    m_announcer.say(tr("copied"), false);
}

bool SpeechHistoryBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const KeyMap::Binding* bound =
            KeyMap::find(*static_cast<QKeyEvent*>(event), KeyMap::Scope::SpeechHistory);
        if (bound && bound->command == KeyMap::Command::CopyHistoryEntry) {
            copyCurrent();
            // Returning true keeps the key from the list's own handling.
            return true;
        }
        if (bound && bound->command == KeyMap::Command::CopyHistoryEntryAndClose) {
            copyCurrent();
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
