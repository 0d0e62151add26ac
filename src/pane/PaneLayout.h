#pragma once
#include <QObject>
#include <QString>

class PaneOptions;
class QSplitter;
class QWidget;
class ToolbarHost;

// The pane's regions: the toolbar host in the top region, whose height
// follows the host, and the two splitters, which keep the side-bar width
// ratio and the text-pane height ratio and store them when the user moves
// a splitter by a visible amount. One per pane, a child of the pane.
class PaneLayout : public QObject {
    Q_OBJECT
public:
    // Side-bar width ratio at creation: "Splitter" read with default 0.25;
    // a value that parses to 0 gives 0.25, any other the value read with
    // default 0.5 (so an absent key gives 0.5).
    static float sideBarRatioAtCreation();
    // Text-pane height ratio at creation: "SplitterH", default 0.25, 0 gives 0.25.
    static float textPaneRatioAtCreation();
    // The stored ratio as compared on a resize: read with default 0.25, 0 gives 0.25.
    static float storedRatio(const QString& key);
    // Rounded to at most two decimals, no leading zero, no trailing zeros
    // (0.5 -> ".5", 1 -> "1", 0 -> "0").
    static QString formatRatio(double ratio);
    // Writes ratio under key in full precision when it differs from the
    // stored one at two decimals; true when it wrote.
    static bool storeRatioIfChanged(const QString& key, float ratio);

    // The pane's regions, handed over by the pane.
    struct Regions {
        QWidget& topPanel;       // holds the toolbar host
        QWidget& buttonBar;      // the band of the toolbar buttons
        QWidget& addressBox;     // the band of the address box
        QSplitter& contentSplitter;   // side-bar panel | page splitter
        QWidget& sideBarPanel;
        QSplitter& pageSplitter;      // web page over text pane
        QWidget& textPane;
    };
    // Builds the toolbar host in the top region with the button band and the
    // address band, and takes over the splitters' sizing, with the ratios
    // stored at creation. The side bar is shown while options name a content.
    PaneLayout(const Regions& regions, const PaneOptions& options, QObject* parent);

    ToolbarHost& toolbarHost() const { return *m_toolbarHost; }
    // The side-bar width and text-pane height, as parts of the whole.
    float sideBarRatio() const { return m_sideBarRatio; }
    float textPaneRatio() const { return m_textPaneRatio; }
    // Removes the button band (true) or restores it above the address band (false).
    void hideButtonBar(bool hidden);
    // Sets the top region's height to the host's.
    void fitTop();
    // Sizes the splitters' children by the pane's ratios.
    void applySideBarRatio();
    void applyTextPaneRatio();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addBands();
    bool sideBarShown() const;
    void sideBarResized();
    void textPaneResized();

    Regions m_regions;
    const PaneOptions& m_options;
    ToolbarHost* m_toolbarHost = nullptr;
    float m_sideBarRatio = 0.5f;
    float m_textPaneRatio = 0.25f;
    bool m_firstSideBarResizeDone = false;
};
