#pragma once
#include <QObject>

// Keeps a page's title heard whole. While the title is being said, what the
// pane says of its own accord (the control the reading gives the focus, a
// side-bar tree that arrives after the reading, a field the page focuses)
// waits behind it rather than cutting it off. The user's own key or click
// ends the wait, as it ends any speech; so do the title's end and the start
// of the next page's reading.
class TitleHearing : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TitleHearing() override;

    // The title has just been asked to be said.
    void begin();
    void end();
    bool holding() const { return m_holding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_holding = false;
};
