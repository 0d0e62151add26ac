/*
 * Lays out child widgets as labelled bands in rows inside a raised frame at the top of a parent
 * widget. Create must succeed before bands can be added, and it needs the parent to be set. The
 * band list is the lasting record: adding or removing a band changes the list, then the row
 * widgets are thrown away and built again from it and the frame's height is fitted. A band's child
 * widget is borrowed, and goes back to the parent, hidden, when its band or the whole bar is
 * removed.
 */
#include "pane/CRebar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kTwipsPerPixel = 15;
constexpr int kInitialHeight = 60;
constexpr int kHostBorder = 8;   // added to the rows' heights, as the host reports it
}

CRebar::CRebar(QObject* parent) : QObject(parent) {}

CRebar::~CRebar()
{
    DestroyRebar();
}

// The picture is stored even when there is no window yet; Create applies it later. A null picture
// brings back the style's own background.
void CRebar::setImageForRebar(const QPixmap& picture)
{
    m_image = picture;
    if (m_window) {
        QPalette pal = m_window->palette();
        if (picture.isNull())
            pal.setBrush(QPalette::Window, m_window->style()->standardPalette().window());
        else
            pal.setBrush(QPalette::Window, QBrush(picture));
        m_window->setPalette(pal);
        m_window->setAutoFillBackground(!picture.isNull());
    }
}

// Calling it again while the window exists changes nothing and returns true.
bool CRebar::Create()
{
    if (!m_parent)
        return false;
    if (m_window)
        return true;
    m_window = new QFrame(m_parent);
    m_window->setObjectName(QStringLiteral("ReBarWindow32"));
    m_window->setFrameShape(QFrame::StyledPanel);
    m_window->setFrameShadow(QFrame::Raised);
    m_rows = new QVBoxLayout(m_window);
    // Half the border above and half below add up to the kHostBorder that Heigth adds to the rows.
    m_rows->setContentsMargins(kHostBorder / 2, kHostBorder / 2, kHostBorder / 2,
                               kHostBorder / 2);
    m_rows->setSpacing(0);
    // The starting height lasts until the first band is added, when fitHeight replaces it.
    m_window->setGeometry(0, 0, m_parent->width(), kInitialHeight);
    m_window->show();
    setImageForRebar(m_image);
    return true;
}

// Does nothing without a window or a child. The child moves into a new frame, which rebuildRows
// then places in a row.
void CRebar::AddBands(const QString& BandText, int BandName, QWidget* ChildWin, int NewRow,
                      int mWidth)
{
    if (!m_window || !ChildWin)
        return;
    Band band;
    band.text = BandText;
    band.id = BandName;
    // Only the value 1 asks for a row break; other non-zero values do not.
    band.newRow = NewRow == 1;
    band.minWidth = mWidth * kTwipsPerPixel;
    band.child = ChildWin;

    auto* frame = new QFrame(m_window);
    frame->setObjectName(QStringLiteral("band"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    auto* gripper = new QFrame(frame);   // drawn always, as a raised vertical line
    gripper->setFrameShape(QFrame::VLine);
    gripper->setFrameShadow(QFrame::Raised);
    layout->addWidget(gripper);
    if (!BandText.isEmpty()) {
        auto* label = new QLabel(BandText, frame);
        // Lets a mnemonic in the band's text move the focus to the child.
        label->setBuddy(ChildWin);
        layout->addWidget(label);
    }
    ChildWin->setParent(frame);
    layout->addWidget(ChildWin, 1);
    // Changing a widget's parent hides it, so it has to be shown again.
    ChildWin->show();
    frame->setMinimumWidth(band.minWidth);
    // The 2 covers the layout's top and bottom margins of 1 each.
    frame->setMinimumHeight(ChildWin->sizeHint().height() + 2);
    band.frame = frame;
    m_bands.push_back(band);
    rebuildRows();
}

// Later bands can change rows: with A, then B and C on a second row begun by B, removing B puts C
// beside A.
void CRebar::RemoveBands(int BandPosition)
{
    if (BandPosition < 0 || BandPosition >= bandCount())
        return;
    Band band = m_bands[static_cast<size_t>(BandPosition)];
    m_bands.erase(m_bands.begin() + BandPosition);
    // The child must leave the frame first, because deleting the frame deletes its children.
    if (band.child) {
        band.child->hide();
        band.child->setParent(m_parent ? m_parent.data() : nullptr);
    }
    delete band.frame;
    rebuildRows();
}

// Follows the width of frm only; the height depends on the bands.
void CRebar::Resize(QWidget* frm)
{
    if (!m_window || !frm)
        return;
    m_window->resize(frm->width(), m_window->height());
}

// Adds up size hints, not current heights, so it is right before the new rows have been laid out.
// Two rows of 24 give 24 + 24 + 8 = 56.
int CRebar::Heigth() const
{
    if (!m_window)
        return 0;
    int sum = 0;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget* row = m_rows->itemAt(i)->widget())
            sum += row->sizeHint().height();
    }
    return sum + kHostBorder;
}

void CRebar::DestroyRebar()
{
    if (!m_window)
        return;
    m_window->hide();
    // Deleting the window deletes everything inside it, so the children are moved out first.
    for (Band& band : m_bands) {
        if (band.child) {
            band.child->hide();
            band.child->setParent(m_parent ? m_parent.data() : nullptr);
        }
    }
    m_bands.clear();
    delete m_window;
    m_window = nullptr;
    // The layout was deleted with the window. Create can build a new bar afterwards, with the
    // stored picture but no bands.
    m_rows = nullptr;
}

QWidget* CRebar::bandChild(int BandPosition) const
{
    if (BandPosition < 0 || BandPosition >= bandCount())
        return nullptr;
    return m_bands[static_cast<size_t>(BandPosition)].child;
}

QString CRebar::bandText(int BandPosition) const
{
    if (BandPosition < 0 || BandPosition >= bandCount())
        return QString();
    return m_bands[static_cast<size_t>(BandPosition)].text;
}

// Counts row breaks by the rule rebuildRows uses: breaks of no, no, yes, no give rows 0, 0, 1, 1.
// The first band is in row 0 whatever its flag.
int CRebar::bandRow(int BandPosition) const
{
    if (BandPosition < 0 || BandPosition >= bandCount())
        return -1;
    int row = -1;
    for (int i = 0; i <= BandPosition; ++i) {
        if (i == 0 || m_bands[static_cast<size_t>(i)].newRow)
            ++row;
    }
    return row;
}

// Lays the bands out again: a band with a row break, and the first band,
// begins a new row; the others follow on the row before them.
void CRebar::rebuildRows()
{
    if (!m_window)
        return;
    // A frame left in its old row would be deleted with that row below.
    for (Band& band : m_bands)
        band.frame->setParent(m_window);   // out of the rows about to go
    // takeAt hands over the item but does not delete its widget, so both are deleted here.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QHBoxLayout* current = nullptr;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        Band& band = m_bands[i];
        if (!current || band.newRow) {
            auto* row = new QWidget(m_window);
            current = new QHBoxLayout(row);
            current->setContentsMargins(0, 0, 0, 0);
            current->setSpacing(2);
            m_rows->addWidget(row);
            row->show();
        }
        band.frame->setParent(current->parentWidget());
        current->addWidget(band.frame, 1);
        // The frame was hidden by its change of parent, and a hidden frame would be left out of
        // the row's size hint that fitHeight relies on.
        band.frame->show();
    }
    fitHeight();
    m_window->update();
}

// Keeps the width, which Create and Resize set.
void CRebar::fitHeight()
{
    if (!m_window)
        return;
    m_window->resize(m_window->width(), Heigth());
}
