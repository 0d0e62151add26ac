#pragma once
#include <QObject>

// Keeps a page's title, and the summary said after it, heard whole. While
// either is being said, what the pane says of its own accord (the control
// the reading gives the focus, a side-bar tree that arrives after the
// reading, a field the page focuses) waits behind it rather than cutting it
// off. The user's own key or click ends the wait, as it ends any speech; so
// do their ends and the start of the next page's reading.
class TitleHearing : public QObject {
    Q_OBJECT
public:
    enum class Part { Title, Summary };

    using QObject::QObject;
    ~TitleHearing() override;

    // That part has just been asked to be said (held), or has ended.
    void setHeld(Part part, bool held);
    // Nothing is held any more.
    void end();
    bool holding() const { return m_title || m_summary; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_title = false;
    bool m_summary = false;
};
