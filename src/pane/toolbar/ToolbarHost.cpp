/*
 * Shows controls as bands in a raised frame on a panel, each with a gripper and, if it has a text,
 * a label. The band list decides the layout: adding or removing a band changes the list, then the
 * row widgets are built anew from it and the height fitted. The window has to be created before
 * bands are added, and that needs a panel. The controls are only borrowed, and go back to the
 * panel, hidden, when their band or the whole host goes.
 */
#include "pane/toolbar/ToolbarHost.h"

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

ToolbarHost::ToolbarHost(QObject* parent) : QObject(parent) {}

ToolbarHost::~ToolbarHost()
{
    destroy();
}

void ToolbarHost::setImage(const QPixmap& picture)
{
    // Kept even without a window, as create applies it later.
    m_image = picture;
    if (m_window) {
        QPalette pal = m_window->palette();
        // Without a picture the style's own background brush comes back and the frame stops
        // filling itself.
        if (picture.isNull())
            pal.setBrush(QPalette::Window, m_window->style()->standardPalette().window());
        else
            pal.setBrush(QPalette::Window, QBrush(picture));
        m_window->setPalette(pal);
        m_window->setAutoFillBackground(!picture.isNull());
    }
}

bool ToolbarHost::create()
{
    if (!m_panel)
        return false;
    if (m_window)
        return true;
    m_window = new QFrame(m_panel);
    m_window->setObjectName(QStringLiteral("ReBarWindow32"));
    // A frame is shown on a braille display beside the control in it: named,
    // it says where the control is.
    m_window->setAccessibleName(tr("Toolbar"));
    m_window->setFrameShape(QFrame::StyledPanel);
    m_window->setFrameShadow(QFrame::Raised);
    m_rows = new QVBoxLayout(m_window);
    m_rows->setContentsMargins(kHostBorder / 2, kHostBorder / 2, kHostBorder / 2,
                               kHostBorder / 2);
    m_rows->setSpacing(0);
    // This height lasts until the first band is added and the rows are measured.
    m_window->setGeometry(0, 0, m_panel->width(), kInitialHeight);
    m_window->show();
    setImage(m_image);
    return true;
}

void ToolbarHost::addBand(const QString& text, int id, QWidget* child, int newRow,
                          int minWidth)
{
    if (!m_window || !child)
        return;
    Band band;
    band.text = text;
    band.id = id;
    // Only the value 1 breaks the row; any other number keeps the band on the current one.
    band.newRow = newRow == 1;
    band.minWidth = minWidth * kTwipsPerPixel;
    band.child = child;

    auto* frame = new QFrame(m_window);
    frame->setObjectName(QStringLiteral("band"));
    frame->setAccessibleName(text.isEmpty() ? child->accessibleName() : text);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    auto* gripper = new QFrame(frame);   // drawn always, as a raised vertical line
    gripper->setFrameShape(QFrame::VLine);
    gripper->setFrameShadow(QFrame::Raised);
    layout->addWidget(gripper);
    if (!text.isEmpty()) {
        auto* label = new QLabel(text, frame);
        // A mnemonic in the label's text moves the focus to the control.
        label->setBuddy(child);
        layout->addWidget(label);
    }
    child->setParent(frame);
    layout->addWidget(child, 1);
    // Changing a widget's parent hides it, so it has to be shown again.
    child->show();
    frame->setMinimumWidth(band.minWidth);
    // The 2 makes room for the layout's margins of 1 above and below the control.
    frame->setMinimumHeight(child->sizeHint().height() + 2);
    band.frame = frame;
    m_bands.push_back(band);
    rebuildRows();
}

void ToolbarHost::removeBand(int position)
{
    if (position < 0 || position >= bandCount())
        return;
    // Copied first, because erasing ends the life of the list's own entry.
    Band band = m_bands[static_cast<size_t>(position)];
    m_bands.erase(m_bands.begin() + position);
    if (band.child) {
        band.child->hide();
        // The control has to leave the frame before the frame is deleted, or it would be deleted
        // as its child.
        band.child->setParent(m_panel ? m_panel.data() : nullptr);
    }
    delete band.frame;
    rebuildRows();
}

void ToolbarHost::fitWidth(QWidget* panel)
{
    if (!m_window || !panel)
        return;
    m_window->resize(panel->width(), m_window->height());
}

// Adds up the rows' preferred heights, not their present ones, so it is right before the layout
// has run: rows of 30 and 26 give 56 + 8 = 64.
int ToolbarHost::height() const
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

void ToolbarHost::destroy()
{
    if (!m_window)
        return;
    m_window->hide();
    // The controls are moved out first, since deleting the window takes the band frames, the rows
    // and their layout with it.
    for (Band& band : m_bands) {
        if (band.child) {
            band.child->hide();
            band.child->setParent(m_panel ? m_panel.data() : nullptr);
        }
    }
    m_bands.clear();
    delete m_window;
    m_window = nullptr;
    m_rows = nullptr;
}

QWidget* ToolbarHost::bandChild(int position) const
{
    if (position < 0 || position >= bandCount())
        return nullptr;
    return m_bands[static_cast<size_t>(position)].child;
}

QString ToolbarHost::bandText(int position) const
{
    if (position < 0 || position >= bandCount())
        return QString();
    return m_bands[static_cast<size_t>(position)].text;
}

// Counts row starts up to the position by the rule rebuildRows uses: if only the third of three
// bands has a break, the rows are 0, 0 and 1. An unknown position gives -1.
int ToolbarHost::bandRow(int position) const
{
    if (position < 0 || position >= bandCount())
        return -1;
    int row = -1;
    for (int i = 0; i <= position; ++i) {
        if (i == 0 || m_bands[static_cast<size_t>(i)].newRow)
            ++row;
    }
    return row;
}

// Lays the bands out again: a band with a row break, and the first band,
// begins a new row; the others follow on the row before them.
void ToolbarHost::rebuildRows()
{
    if (!m_window)
        return;
    for (Band& band : m_bands)
        band.frame->setParent(m_window);   // out of the rows about to go
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A layout item does not own its widget, so the row and the item are deleted separately.
        delete item->widget();
        delete item;
    }
    QHBoxLayout* current = nullptr;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        Band& band = m_bands[i];
        // The first band has no row to join, so it opens one whatever its flag says.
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
        band.frame->show();
    }
    // Comes last, as the height is taken from the rows just built; with no bands only the border's
    // 8 remain.
    fitHeight();
    m_window->update();
}

void ToolbarHost::fitHeight()
{
    if (!m_window)
        return;
    m_window->resize(m_window->width(), height());
}
