#pragma once
#include <QDialog>
#include <QStringList>

class Announcer;
class QListWidget;

// The recent utterances in a list, oldest at the top and the newest
// selected: Up and Down walk it, each entry said; Ctrl+C or Enter copies the
// entry to the clipboard ("copied"; Enter closes too); Escape closes.
class SpeechHistoryBox : public QDialog {
    Q_OBJECT
public:
    SpeechHistoryBox(const QStringList& utterances, Announcer& announcer, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // Copies the selected entry and says so.
    void copyCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Announcer& m_announcer;
    QListWidget* m_list;
};
