/*
 * Keeps the toolbar region as high as its host and the two splitters divided by remembered ratios.
 * A drag flows from splitterMoved to a new ratio in memory and, if it differs visibly, to the
 * settings; a resize flows the other way, through the event filter, from the ratio in memory to
 * the splitter sizes. Both directions measure against the splitter's full extent, handle included,
 * and must go on agreeing on that.
 */
#include "pane/PaneLayout.h"

#include "pane/PaneOptions.h"
#include "pane/toolbar/ToolbarHost.h"
#include "platform/SettingsGroup.h"
#include "textpane/TextPane.h"

#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kMinWidthFactor = 5;
}

float PaneLayout::sideBarRatioAtCreation()
{
    return SettingsGroup(Store::kPane).ratio(Store::kSplitter);
}

float PaneLayout::textPaneRatioAtCreation()
{
    return SettingsGroup(Store::kPane).ratio(Store::kSplitterH);
}

float PaneLayout::storedRatio(const QString& key)
{
    return SettingsGroup(Store::kPane).ratioAsStored(key);
}

QString PaneLayout::formatRatio(double ratio)
{
    // Rounds to hundredths: 0.254 gives "0.25" and 0.256 gives "0.26".
    QString text = QString::number(std::round(ratio * 100.0) / 100.0, 'f', 2);
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);   // -0.001 rounds to zero, shown without a sign
    // The decimal point stops this loop, so 10 goes from "10.00" to "10." and then to "10",
    // keeping its own zero.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // Drops only the zero before the point, so "-0.25" becomes "-.25".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

bool PaneLayout::storeRatioIfChanged(const QString& key, float ratio)
{
    // Comparing the formatted texts ignores tiny moves: with 0.25 stored, 0.254 writes nothing,
    // while 0.256 is written as it is, unrounded.
    if (formatRatio(ratio) == formatRatio(storedRatio(key)))
        return false;
    SettingsGroup(Store::kPane).setReal(key, ratio);
    return true;
}

PaneLayout::PaneLayout(const Regions& regions, const PaneOptions& options, QObject* parent)
    : QObject(parent)
    , m_regions(regions)
    , m_options(options)
    , m_sideBarRatio(sideBarRatioAtCreation())
    , m_textPaneRatio(textPaneRatioAtCreation())
{
    QWidget* top = &m_regions.topPanel;
    // The host places its bands itself; the top region only holds the host.
    delete top->layout();
    m_toolbarHost = new ToolbarHost(this);
    m_toolbarHost->setPanel(top);
    m_toolbarHost->create();
    addBands();
    m_toolbarHost->fitWidth(top);
    fitTop();
    // Installed only now because the filter uses the toolbar host, which has to exist by then.
    top->installEventFilter(this);

    QSplitter& bottom = m_regions.contentSplitter;
    QSplitter& right = m_regions.pageSplitter;
    bottom.setChildrenCollapsible(false);
    right.setChildrenCollapsible(false);
    bottom.installEventFilter(this);
    right.installEventFilter(this);
    connect(&bottom, &QSplitter::splitterMoved, this, [this] { sideBarResized(); });
    connect(&right, &QSplitter::splitterMoved, this, [this] { textPaneResized(); });
    // A side bar shown again takes its width by the ratio once it is laid out.
    connect(&m_options, &PaneOptions::chosen, this, [this](PaneOptions::Group group) {
        if (group == PaneOptions::Group::SideBar)
            QTimer::singleShot(0, this, &PaneLayout::applySideBarRatio);
    });
}

void PaneLayout::addBands()
{
    m_toolbarHost->addBand(QString(), 0, &m_regions.buttonBar, 1, kMinWidthFactor);
    m_toolbarHost->addBand(QStringLiteral("Address"), 0, &m_regions.addressBox, 1, kMinWidthFactor);
}

void PaneLayout::fitTop()
{
    m_regions.topPanel.setFixedHeight(m_toolbarHost->height());
}

void PaneLayout::hideButtonBar(bool hidden)
{
    QWidget* top = &m_regions.topPanel;
    QWidget* buttons = &m_regions.buttonBar;
    if (hidden) {
        // The band is found by its child, since its index can vary. Hiding twice finds no match
        // and removes nothing.
        for (int i = 0; i < m_toolbarHost->bandCount(); ++i) {
            if (m_toolbarHost->bandChild(i) == buttons) {
                m_toolbarHost->removeBand(i);
                break;
            }
        }
        buttons->hide();
    } else {
        // Rebuilt whole, so showing twice never doubles a band.
        top->setUpdatesEnabled(false);
        buttons->show();
        while (m_toolbarHost->bandCount() > 0)
            m_toolbarHost->removeBand(0);
        addBands();
        m_toolbarHost->fitWidth(top);
        // Painting resumes once both bands are back and fitted, so the half-built toolbar is not
        // drawn.
        top->setUpdatesEnabled(true);
    }
    fitTop();
}

bool PaneLayout::sideBarShown() const
{
    // isHidden asks about the panel itself, so a side bar in a window that is not visible still
    // counts as shown.
    return m_options.sideBarContent() != SideBarContent::None
           && !m_regions.sideBarPanel.isHidden();
}

void PaneLayout::applySideBarRatio()
{
    QSplitter* bottom = &m_regions.contentSplitter;
    if (!sideBarShown() || bottom->count() < 2)
        return;
    // The ratio is of the whole width, as it is measured after a drag.
    const int total = bottom->width() - bottom->handleWidth();
    // With width 1000, handle 5 and ratio 0.25, the side bar gets 250 and the rest 745. A ratio of
    // 1 would ask for 1000 and is held to 995, so the other size never goes below zero.
    const int side = qBound(0, static_cast<int>(std::lround(m_sideBarRatio * bottom->width())),
                            total);
    bottom->setSizes({side, total - side});
}

void PaneLayout::applyTextPaneRatio()
{
    QSplitter* right = &m_regions.pageSplitter;
    if (right->count() < 2)
        return;
    // The ratio is of the whole height, as it is measured after a drag.
    const int total = right->height() - right->handleWidth();
    // The text pane is the lower child, so its size goes second in the list below.
    const int text = qBound(
        0, static_cast<int>(std::lround(m_textPaneRatio * right->height())), total);
    right->setSizes({total - text, text});
}

// Leaves the ratio alone while the side bar is hidden or the splitter has no width, which also
// avoids dividing by zero.
void PaneLayout::sideBarResized()
{
    QSplitter* bottom = &m_regions.contentSplitter;
    if (!sideBarShown() || bottom->width() <= 0)
        return;
    // The first move puts the remembered ratio back before measuring; later moves are measured as
    // they stand. setSizes does not emit splitterMoved, so this does not call itself.
    if (!m_firstSideBarResizeDone) {
        m_firstSideBarResizeDone = true;
        applySideBarRatio();
    }
    const float ratio = static_cast<float>(m_regions.sideBarPanel.width())
                        / static_cast<float>(bottom->width());
    // Memory takes every move, even one too small to be written, so the next resize keeps the
    // exact division.
    m_sideBarRatio = ratio;
    storeRatioIfChanged(Store::kSplitter, ratio);
}

void PaneLayout::textPaneResized()
{
    QSplitter* right = &m_regions.pageSplitter;
    if (right->height() <= 0)
        return;
    const float ratio = static_cast<float>(m_regions.textPane.height())
                        / static_cast<float>(right->height());
    m_textPaneRatio = ratio;
    storeRatioIfChanged(Store::kSplitterH, ratio);
}

// Reacts to the three watched regions, then passes the event on to the base class, so the widgets
// still handle it themselves.
bool PaneLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == &m_regions.topPanel) {
            m_toolbarHost->fitWidth(&m_regions.topPanel);
        } else if (watched == &m_regions.contentSplitter) {
            applySideBarRatio();
        } else if (watched == &m_regions.pageSplitter) {
            applyTextPaneRatio();
        }
    } else if (event->type() == QEvent::LayoutRequest && watched == &m_regions.topPanel) {
        // A child whose size hint changes sends its parent this request; the region then takes the
        // host's current height.
        fitTop();
    }
    return QObject::eventFilter(watched, event);
}
