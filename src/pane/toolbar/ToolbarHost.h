#pragma once
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <vector>

#include <QFrame>
class QLabel;
class QVBoxLayout;
class QWidget;

// The toolbar host: a band container drawn over Qt widgets. Bands sit in
// rows; each band holds an optional label and one child widget. The host
// window lives in its parent panel, and its height is the sum of its rows.
class ToolbarHost : public QObject {
    Q_OBJECT
public:
    explicit ToolbarHost(QObject* parent = nullptr);
    ~ToolbarHost() override;

    QWidget* panel() const { return m_panel; }
    void setPanel(QWidget* panel) { m_panel = panel; }
    const QPixmap& image() const { return m_image; }
    void setImage(const QPixmap& picture);

    // Creates the host window in the parent; false when there is no parent.
    bool create();
    // Appends a band holding child; newRow 1 starts a new row before it.
    // The band is at least minWidth * 15 pixels wide (the twips-per-pixel factor).
    void addBand(const QString& text, int id, QWidget* child, int newRow,
                 int minWidth);
    // Deletes the band at position; its child goes back to the parent panel, hidden.
    void removeBand(int position);
    // Sets the host's width to the panel's width.
    void fitWidth(QWidget* panel);
    // The rows' heights summed, plus 8; 0 before create().
    int height() const;
    // Hides the host, hands its children back to the parent, deletes every
    // band and the host window.
    void destroy();

    // The host window (null before create() and after destroy).
    QFrame* hostWindow() const { return m_window; }
    int bandCount() const { return static_cast<int>(m_bands.size()); }
    QWidget* bandChild(int position) const;
    QString bandText(int position) const;
    // Row of a band, counted from 0.
    int bandRow(int position) const;

private:
    struct Band {
        QString text;
        int id = 0;
        bool newRow = false;
        int minWidth = 0;
        QPointer<QWidget> child;
        QWidget* frame = nullptr;   // the band's own widget: gripper, label, child
    };
    void rebuildRows();
    void fitHeight();

    QPointer<QWidget> m_panel;
    QPointer<QFrame> m_window;
    QVBoxLayout* m_rows = nullptr;
    std::vector<Band> m_bands;
    QPixmap m_image;
};
