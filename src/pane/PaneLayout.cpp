#include "pane/PaneLayout.h"

#include "pane/CRebar.h"
#include "pane/PaneOptions.h"
#include "pane/ctlWebBrowser.h"
#include "platform/SettingsStore.h"
#include "shell/SettingsValues.h"
#include "textpane/ctlText.h"

#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QSplitter>
#include <QTimer>
#include <cmath>

namespace {
const QString kSplitter = QStringLiteral("Splitter");
const QString kSplitterH = QStringLiteral("SplitterH");
constexpr int kMinWidthFactor = 5;

float readRatio(const QString& key, float defaultValue)
{
    return static_cast<float>(SettingsValues::leadingNumber(
        SettingsStore::read(Store::kPane, Store::kSettings, key, defaultValue)));
}
}

float PaneLayout::sideBarRatioAtCreation()
{
    if (readRatio(kSplitter, 0.25f) == 0.0f)
        return 0.25f;
    return readRatio(kSplitter, 0.5f);
}

float PaneLayout::textPaneRatioAtCreation()
{
    return storedRatio(kSplitterH);
}

float PaneLayout::storedRatio(const QString& key)
{
    const float value = readRatio(key, 0.25f);
    return value == 0.0f ? 0.25f : value;
}

QString PaneLayout::formatRatio(double ratio)
{
    QString text = QString::number(std::round(ratio * 100.0) / 100.0, 'f', 2);
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);   // -0.001 rounds to zero, shown without a sign
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

bool PaneLayout::storeRatioIfChanged(const QString& key, float ratio)
{
    if (formatRatio(ratio) == formatRatio(storedRatio(key)))
        return false;
    SettingsStore::write(Store::kPane, Store::kSettings, key, SettingsValues::singleText(ratio));
    return true;
}

PaneLayout* PaneLayout::of(const ctlWebBrowser& pane)
{
    return pane.findChild<PaneLayout*>(QString(), Qt::FindDirectChildrenOnly);
}

PaneLayout* PaneLayout::install(ctlWebBrowser& pane)
{
    if (PaneLayout* existing = of(pane))
        return existing;
    return new PaneLayout(pane);
}

PaneLayout::PaneLayout(ctlWebBrowser& pane) : QObject(&pane), m_pane(pane)
{
    QWidget* top = m_pane.ELATop();
    // The host places its bands itself; the top region only holds the host.
    delete top->layout();
    m_rebar = new CRebar(this);
    m_rebar->setParent(top);
    m_rebar->Create();
    addBands();
    m_rebar->Resize(top);
    fitTop();
    top->installEventFilter(this);

    m_pane.ELABottom()->setChildrenCollapsible(false);
    m_pane.ELARight()->setChildrenCollapsible(false);
    m_pane.ELABottom()->installEventFilter(this);
    m_pane.ELARight()->installEventFilter(this);
    connect(m_pane.ELABottom(), &QSplitter::splitterMoved, this, [this] { sideBarResized(); });
    connect(m_pane.ELARight(), &QSplitter::splitterMoved, this, [this] { textPaneResized(); });
    // A side bar shown again takes its width by the ratio once it is laid out.
    connect(&m_pane.options(), &PaneOptions::sideBarContentChanged, this,
            [this] { QTimer::singleShot(0, this, &PaneLayout::applySideBarRatio); });
}

void PaneLayout::addBands()
{
    m_rebar->AddBands(QString(), 0, m_pane.ButtonContainer(), 1, kMinWidthFactor);
    m_rebar->AddBands(QStringLiteral("Address"), 0, m_pane.cboAddress(), 1, kMinWidthFactor);
}

void PaneLayout::fitTop()
{
    m_pane.ELATop()->setFixedHeight(m_rebar->Heigth());
}

void PaneLayout::hideButtonToolBar(bool blnhide)
{
    QWidget* top = m_pane.ELATop();
    QWidget* buttons = m_pane.ButtonContainer();
    if (blnhide) {
        for (int i = 0; i < m_rebar->bandCount(); ++i) {
            if (m_rebar->bandChild(i) == buttons) {
                m_rebar->RemoveBands(i);
                break;
            }
        }
        buttons->hide();
    } else {
        // Rebuilt whole, so showing twice never doubles a band.
        top->setUpdatesEnabled(false);
        buttons->show();
        while (m_rebar->bandCount() > 0)
            m_rebar->RemoveBands(0);
        addBands();
        m_rebar->Resize(top);
        top->setUpdatesEnabled(true);
    }
    fitTop();
}

bool PaneLayout::sideBarShown() const
{
    return m_pane.options().sideBarContent() != 0 && !m_pane.ELASideBar()->isHidden();
}

void PaneLayout::applySideBarRatio()
{
    QSplitter* bottom = m_pane.ELABottom();
    if (!sideBarShown() || bottom->count() < 2)
        return;
    // The ratio is of the whole width, as it is measured after a drag.
    const int total = bottom->width() - bottom->handleWidth();
    const int side = qBound(0, static_cast<int>(std::lround(m_pane.sideBarRatio() * bottom->width())),
                            total);
    bottom->setSizes({side, total - side});
}

void PaneLayout::applyTextPaneRatio()
{
    QSplitter* right = m_pane.ELARight();
    if (right->count() < 2)
        return;
    // The ratio is of the whole height, as it is measured after a drag.
    const int total = right->height() - right->handleWidth();
    const int text = qBound(
        0, static_cast<int>(std::lround(m_pane.textPaneRatio() * right->height())), total);
    right->setSizes({total - text, text});
}

void PaneLayout::sideBarResized()
{
    QSplitter* bottom = m_pane.ELABottom();
    if (!sideBarShown() || bottom->width() <= 0)
        return;
    if (!m_firstSideBarResizeDone) {
        m_firstSideBarResizeDone = true;
        applySideBarRatio();
    }
    const float ratio = static_cast<float>(m_pane.ELASideBar()->width())
                        / static_cast<float>(bottom->width());
    m_pane.setSideBarRatio(ratio);
    storeRatioIfChanged(kSplitter, ratio);
}

void PaneLayout::textPaneResized()
{
    QSplitter* right = m_pane.ELARight();
    if (right->height() <= 0)
        return;
    const float ratio = static_cast<float>(m_pane.ctlText1()->height())
                        / static_cast<float>(right->height());
    m_pane.setTextPaneRatio(ratio);
    storeRatioIfChanged(kSplitterH, ratio);
}

bool PaneLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_pane.ELATop()) {
            m_rebar->Resize(m_pane.ELATop());
        } else if (watched == m_pane.ELABottom()) {
            applySideBarRatio();
        } else if (watched == m_pane.ELARight()) {
            applyTextPaneRatio();
        }
    } else if (event->type() == QEvent::LayoutRequest && watched == m_pane.ELATop()) {
        fitTop();
    }
    return QObject::eventFilter(watched, event);
}

// View > Toolbar. Before the layout exists only the buttons' visibility changes.
void ctlWebBrowser::setHideButtonToolBar(bool blnhide)
{
    if (PaneLayout* layout = PaneLayout::of(*this))
        layout->hideButtonToolBar(blnhide);
    else
        m_buttonContainer->setVisible(!blnhide);
}
