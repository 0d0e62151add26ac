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
class CRebar : public QObject {
    Q_OBJECT
public:
    explicit CRebar(QObject* parent = nullptr);
    ~CRebar() override;

    QWidget* Parent() const { return m_parent; }
    void setParent(QWidget* panel) { m_parent = panel; }
    const QPixmap& ImageForRebar() const { return m_image; }
    void setImageForRebar(const QPixmap& picture);

    // Creates the host window in the parent; false when there is no parent.
    bool Create();
    // Appends a band holding ChildWin; NewRow 1 starts a new row before it.
    // The band is at least mWidth * 15 pixels wide (the twips-per-pixel factor).
    void AddBands(const QString& BandText, int BandName, QWidget* ChildWin, int NewRow,
                  int mWidth);
    // Deletes the band at BandPosition; its child goes back to the parent panel, hidden.
    void RemoveBands(int BandPosition);
    // Sets the host's width to the panel's width.
    void Resize(QWidget* frm);
    // The rows' heights summed, plus 8; 0 before Create.
    int Heigth() const;
    // Hides the host, hands its children back to the parent, deletes every
    // band and the host window.
    void DestroyRebar();

    // The host window (null before Create and after DestroyRebar).
    QFrame* hWnd() const { return m_window; }
    int bandCount() const { return static_cast<int>(m_bands.size()); }
    QWidget* bandChild(int BandPosition) const;
    QString bandText(int BandPosition) const;
    // Row of a band, counted from 0.
    int bandRow(int BandPosition) const;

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

    QPointer<QWidget> m_parent;
    QPointer<QFrame> m_window;
    QVBoxLayout* m_rows = nullptr;
    std::vector<Band> m_bands;
    QPixmap m_image;
};
