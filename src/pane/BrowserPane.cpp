#include "pane/BrowserPane.h"

#include "forms/FormFields.h"
#include "pane/BrowserVersion.h"
#include "pane/CaretReader.h"
#include "pane/dialogs/EngineSettingsDialog.h"
#include "pane/downloads/DownloadNotes.h"
#include "pane/reading/DocumentReading.h"
#include "pane/reading/FocusAnnouncer.h"
#include "pane/FocusCycle.h"
#include "pane/browsing/BrowseMode.h"
#include "pane/FolderContents.h"
#include "pane/dialogs/HomePage.h"
#include "pane/reading/LinksList.h"
#include "pane/reading/LiveRegionCopy.h"
#include "pane/reading/PageNotes.h"
#include "pane/reading/PageReader.h"
#include "pane/browsing/LineMeaning.h"
#include "pane/browsing/QuickNavigator.h"
#include "pane/browsing/SayAll.h"
#include "pane/browsing/TableNavigator.h"
#include "platform/web/PageElements.h"
#include "sidebar/structure/PageElementsItem.h"
#include "pane/dialogs/SpeechRecall.h"
#include "pane/reading/PageSummary.h"
#include "pane/reading/ArticleView.h"
#include "pane/reading/ImageNames.h"
#include "pane/reading/PictureLines.h"
#include "pane/browsing/TextFinder.h"
#include "pane/reading/TitleHearing.h"
#include "pane/PaneLayout.h"
#include "pane/PaneOptions.h"
#include "pane/toolbar/ToolbarImages.h"
#include "pane/browsing/WebSearch.h"
#include "pane/browsing/VisitedLinks.h"
#include "platform/AccessKeys.h"
#include "platform/Announcer.h"
#include "platform/MessageBox.h"
#include "platform/PendingEvents.h"
#include "platform/SettingsGroup.h"
#include "platform/input/ControlEvents.h"
#include "platform/input/KeyMap.h"
#include "platform/web/BrowserControl.h"
#include "platform/web/LocalAddressRule.h"
#include "platform/web/UserInputUrl.h"
#include "sidebar/accessibility/AccessibilityBrowser.h"
#include "sidebar/accessibility/AccessibleRoles.h"
#include "sidebar/favorites/BookmarksImportRun.h"
#include "sidebar/favorites/Favorites.h"
#include "sidebar/favorites/FileFolders.h"
#include "sidebar/structure/HelpOutline.h"
#include "sidebar/structure/PageStructureRoots.h"
#include "sidebar/history/HistoryDatabase.h"
#include "sidebar/InternetShortcut.h"
#include "sidebar/SideBar.h"
#include "textpane/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>
#include <QWebEngineView>
#include <utility>

namespace {
// A widget with its object name (what tests and the accessibility bus know
// it by).
template <typename Widget>
Widget* named(Widget* widget, const char* objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// A layout of the widget without margins: the pane's panels fill their space.
template <typename Layout>
Layout* flatLayout(QWidget* widget)
{
    auto* layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

const char* const kButtonCaptions[kToolbarButtonCount] = {
    QT_TRANSLATE_NOOP("BrowserPane", "&Back"),    QT_TRANSLATE_NOOP("BrowserPane", "For&ward"),
    QT_TRANSLATE_NOOP("BrowserPane", "S&top"),    QT_TRANSLATE_NOOP("BrowserPane", "&Refresh"),
    QT_TRANSLATE_NOOP("BrowserPane", "&Home"),    QT_TRANSLATE_NOOP("BrowserPane", "S&earch"),
    QT_TRANSLATE_NOOP("BrowserPane", "&Print")};
}

BrowserPane::BrowserPane(QWidget* parent) : QWidget(parent)
{
    BrowserVersion::checkAtCreation(this);
    m_titleHearing = std::make_unique<TitleHearing>();
    // Created first: the controls report their focus to it.
    m_focusSpeech = std::make_unique<FocusAnnouncer>([this](const QString& text, bool queued) {
        if (queued && m_announcer)
            m_announcer->sayQueued(text);
        else
            say(text);
    });
    buildControls();
    watchControls();
    m_imageList = ToolbarImages::imageList();
    ToolbarImages::populateButtons(m_buttons, m_imageList);
    m_options = std::make_unique<PaneOptions>(this, this);
    m_formFields = std::make_unique<FormFields>();
    m_linksList = std::make_unique<LinksList>(*m_linksBox, *m_formFields, *this);
    m_sideBarController = std::make_unique<SideBar>(*m_tree, *m_sideBarPanel);
    m_sideBarController->setShortcutReader(&InternetShortcut::shortcutAddress);
    m_structureRoots = std::make_unique<PageStructureRoots>(
        *m_sideBarController, [this] { return m_imageNames ? m_imageNames->names() : QHash<int, QString>(); },
        [this] { return m_imageNames ? m_imageNames->buttonNames() : QHash<QString, QString>(); });
    m_formFields->setPictureNames(
        [this](const QString& id) { return m_imageNames ? m_imageNames->buttonNames().value(id) : QString(); });
    m_accessibilityBrowser = std::make_unique<AccessibilityBrowser>(
        *m_sideBarController, *m_browser->view(), [this] { return std::exchange(m_searchPending, false); });
    // The engine's tree names a link by its address alone: an address the
    // pictures name two ways names none.
    m_accessibilityBrowser->setPictureNames([this](int role, const QString& address) {
        if (role != AccessibleRoles::kLink)
            return m_imageNames ? m_imageNames->buttonNameByPicture(address) : QString();
        QString found;
        for (const ElementInfo& link : m_linksList->page().links) {
            if (!link.nameFromImage || link.href != address)
                continue;
            if (!found.isEmpty() && found != link.innerText)
                return QString();
            found = link.innerText;
        }
        return found;
    });
    createReader();
    connectSideBar();
    createNavigators();
    connectParts();

    m_startingAddress = SettingsGroup(Store::kPane).text(Store::kStartingAddress);
    m_layout = new PaneLayout({*m_topPanel, *m_buttonBar, *m_addressBox, *m_contentSplitter,
                               *m_sideBarPanel, *m_pageSplitter, *m_text},
                              *m_options, this);
    EngineSettingsDialog::applyStored(m_browser);
    m_browser->setPageDialogs(MessageBox::pageDialogs(this));
    connectBrowser();
    connect(m_formFields.get(), &FormFields::said, this, [this](const QString& phrase) {
        if (phrase.isEmpty())
            return;
        m_text->addText(phrase + QStringLiteral("\r\n"), true);
        say(phrase);
    });
}

void BrowserPane::createReader()
{
    m_folderContents = std::make_unique<FolderContents>(*m_sideBarController, *m_tree,
                                                        Favorites::defaultFolder());
    connect(m_folderContents.get(), &FolderContents::openRequested, this,
            [this](const QUrl& address) { openAndRead(address.toString(QUrl::FullyEncoded)); });
    connect(m_folderContents.get(), &FolderContents::openRefused, this, &BrowserPane::tell);
    m_reader = std::make_unique<PageReader>(PageReader::Parts{
        *m_pageReadTimer, *m_browser, *m_text, *m_formFields, *m_linksList, *m_options, *this});
    connect(m_reader.get(), &PageReader::autoFocusDue, this, &BrowserPane::moveAutoFocus);
    connect(m_reader.get(), &PageReader::titleSpeaking, this, [this](bool speaking) {
        m_titleHearing->setHeld(TitleHearing::Part::Title, speaking);
    });
    connect(m_reader.get(), &PageReader::pageTreesDue, m_sideBarController.get(),
            &SideBar::refresh);
    connect(m_reader.get(), &PageReader::pageRead, this, [this] {
        // The empty page read while the first page is still on its way
        // does not count, unless the empty page is the home choice.
        const bool empty = m_browser->locationUrl().startsWith(QLatin1String("about"), Qt::CaseInsensitive);
        if (m_firstPageRead || (empty && m_options->home() != HomeChoice::None))
            return;
        m_firstPageRead = true;
        for (const QString& text : std::exchange(m_pendingTellings, {})) {
            m_text->addText(text + QStringLiteral("\n"), true);
            writeStatus(text);
            if (m_announcer)
                m_announcer->sayQueued(text);
        }
    });
    // Every page read goes into the history; recording returns at once.
    connect(m_reader.get(), &PageReader::pageRead, this, [this] {
        m_visited.insert(m_browser->locationUrl());
        if (HistoryDatabase* history = m_folderContents->history()) {
            const QString address = m_browser->locationUrl();
            const QString name = m_browser->locationName();
            history->record(address, name == address ? QString() : name);
        }
    });
}

void BrowserPane::connectSideBar()
{
    connect(m_options.get(), &PaneOptions::chosen, this, [this](PaneOptions::Group group) {
        if (group != PaneOptions::Group::SideBar)
            return;
        m_sideBarController->setContent(m_options->position(PaneOptions::Group::SideBar));
        // A hidden side bar keeps no focus: the text pane takes it.
        QWidget* focus = window()->focusWidget();
        if (!m_sideBarPanel->isVisible() && focus && m_sideBarPanel->isAncestorOf(focus))
            m_text->setFocus(Qt::OtherFocusReason);
    });
    connect(m_sideBarController.get(), &SideBar::rebuildRequested, this, [this](int position) {
        m_options->choose(PaneOptions::Group::SideBar, position);
    });
    connect(m_sideBarController.get(), &SideBar::writeRequested, m_text,
            &TextPane::addLine);
    connect(m_sideBarController.get(), &SideBar::speakRequested, this,
            [this](const QString& text) { say(text); });
    connect(m_sideBarController.get(), &SideBar::openRequested, this, &BrowserPane::followPageLink);
}

void BrowserPane::createArticleView()
{
    // The page's elements reach the quick keys through the article view,
    // which shows the article's own while the article is in the text pane.
    m_article = std::make_unique<ArticleView>(
        ArticleView::Parts{*m_browser, *m_text, *m_linksList, *this});
    connect(m_reader.get(), &PageReader::elementsPlaced, m_article.get(),
            &ArticleView::pageElementsPlaced);
    connect(m_article.get(), &ArticleView::elementsPlaced, m_quick.get(), &QuickNavigator::setPage);
    connect(m_article.get(), &ArticleView::elementsPlaced, this, [this] { m_lineMeaning->reset(); });
    // Once for each page's complete map: which of its links the history holds.
    connect(m_reader.get(), &PageReader::pageReached, m_historyVisits, &VisitedLinks::forget);
    connect(m_article.get(), &ArticleView::elementsPlaced, this,
            [this](const QVector<PageElement>& elements, int, bool complete) {
                HistoryDatabase* history = m_folderContents->history();
                if (complete && history && history->isOpen())
                    m_historyVisits->lookUp(history->path(), elements);
            });
    connect(m_reader.get(), &PageReader::pageReached, m_article.get(), &ArticleView::readingBegun);
    connect(m_reader.get(), &PageReader::pageRead, m_article.get(), &ArticleView::pageRead);
    m_imageNames = std::make_unique<ImageNames>(ImageNames::Parts{*m_browser, *m_linksList, *this});
    connect(m_reader.get(), &PageReader::pageReached, m_imageNames.get(), &ImageNames::readingBegun);
    connect(m_reader.get(), &PageReader::pageRead, m_imageNames.get(), &ImageNames::pageRead);
    // The quick keys name the page's own links, not the article's, also
    // when the page's map comes after the names.
    connect(m_imageNames.get(), &ImageNames::linkNamed, this, [this](int link, const QString& text) {
        if (!m_article->showingArticle())
            m_quick->nameLinkFromImage(link, text);
        m_structureRoots->nameLinkFromImage(link, text);
        m_accessibilityBrowser->picturesNamed();
    });
    // Buttons and pictures of their own are named in the page's map; a
    // picture's text goes into the page's text where it stands.
    m_pictureLines = std::make_unique<PictureLines>(PictureLines::Parts{
        *m_text, [this]() -> const QVector<PageElement>& { return m_quick->elements(); },
        [this] { return m_quick->bodyStart(); },
        [this] { return !m_article->showingArticle() && !m_quick->awaitingMap(); }});
    connect(m_reader.get(), &PageReader::pageReached, m_pictureLines.get(), &PictureLines::readingBegun);
    connect(m_pictureLines.get(), &PictureLines::inserted, this, [this](int first, int position, int length) {
        m_quick->textInserted(first, position, length);
        m_lineMeaning->textInserted(position, length);
        m_article->pageElementsChanged(m_quick->elements());
    });
    connect(m_imageNames.get(), &ImageNames::buttonNamed, this, [this](const QString& id, const QString& text) {
        if (!m_article->showingArticle())
            m_quick->nameFromImage(PageElement::Kind::Field, id, text);
        m_structureRoots->nameButtonFromImage(id, text);
        m_accessibilityBrowser->picturesNamed();
    });
    connect(m_imageNames.get(), &ImageNames::graphicNamed, this, [this](const QString& id, const QString& text) {
        if (!m_article->showingArticle())
            m_quick->nameFromImage(PageElement::Kind::Graphic, id, text);
        m_pictureLines->add(id, text);
    });
    connect(m_article.get(), &ArticleView::elementsPlaced, this, [this] {
        if (m_article->showingArticle())
            return;
        const QHash<int, QString>& names = m_imageNames->names();
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            m_quick->nameLinkFromImage(it.key(), it.value());
        const QHash<QString, QString>& buttons = m_imageNames->buttonNames();
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
            m_quick->nameFromImage(PageElement::Kind::Field, it.key(), it.value());
        const QHash<QString, QString>& graphics = m_imageNames->graphicNames();
        for (auto it = graphics.cbegin(); it != graphics.cend(); ++it)
            m_quick->nameFromImage(PageElement::Kind::Graphic, it.key(), it.value());
        m_pictureLines->place();
    });
}

void BrowserPane::createNavigators()
{
    // What the caret reads is said in the page's language where it stands.
    m_caret = std::make_unique<CaretReader>(
        [this](const QString& text) { sayIn(languageAt(m_text->selectionStart()), text, false); });
    // A link is visited when followed in this window or found in the history.
    m_historyVisits = new VisitedLinks(this);
    connect(m_historyVisits, &VisitedLinks::found, this,
            [this](const QSet<QString>& visited) { m_visited.unite(visited); });
    auto visited = [this](const QString& address) { return m_visited.contains(address); };
    m_quick = std::make_unique<QuickNavigator>(*m_text, *this);
    m_quick->setVisited(visited);
    m_lineMeaning = std::make_unique<LineMeaning>(visited);
    createArticleView();
    connect(m_quick.get(), &QuickNavigator::caretMoved, this, &BrowserPane::followLine);
    m_tables = std::make_unique<TableNavigator>(*m_text, *m_quick, *this);
    connect(m_tables.get(), &TableNavigator::caretMoved, this, &BrowserPane::followLine);
    connect(m_text, &TextPane::cleared, this, [this] { m_quick->forgetElements(); });
    m_sayAll = std::make_unique<SayAll>(*m_text, *this);
    m_sayAll->setLanguageAt([this](int position) { return languageAt(position); });
    m_sayAll->setLineWords(
        [this](int lineStart, const QString& text) { return lineWithRoles(lineStart, text); });
    // Say all has said the line with its roles already.
    connect(m_sayAll.get(), &SayAll::caretMoved, this,
            [this] { m_caret->follow(CaretReader::readTextPane(*m_text)); });
    m_finder = std::make_unique<TextFinder>(*m_text, *this);
    connect(m_finder.get(), &TextFinder::caretMoved, this, &BrowserPane::followLine);
    m_downloads = new DownloadNotes(*m_browser, this);
    connect(m_downloads, &DownloadNotes::note, this, &BrowserPane::tellNote);
    connect(m_downloads, &DownloadNotes::answer, this, [this](const QString& text) { say(text); });
    m_documents = new DocumentReading(*m_browser, this);
    connect(m_downloads, &DownloadNotes::documentDue, m_documents, &DocumentReading::read);
    connect(m_documents, &DocumentReading::reading, this, &BrowserPane::writeStatus);
    m_summary = std::make_unique<PageSummary>(*m_browser, *this);
    connect(m_reader.get(), &PageReader::pageReached, m_summary.get(), &PageSummary::readingBegun);
    connect(m_reader.get(), &PageReader::titleSaid, m_summary.get(), &PageSummary::titleSaid);
    // The summary said after the title is heard whole as the title is.
    connect(m_summary.get(), &PageSummary::speaking, this, [this](bool speaking) {
        m_titleHearing->setHeld(TitleHearing::Part::Summary, speaking);
    });
    m_reader->setFocusGate([this](std::function<void()> move) { m_summary->afterSummary(std::move(move)); });
    m_recall = new SpeechRecall(*m_text, *this,
                                {[this] { return m_browser->locationName(); },
                                 [this] { return m_browser->locationUrl(); },
                                 [this] { return m_downloads->underWay(); },
                                 [this] { return m_summary->text(); }},
                                this);
    bindPaneKeys();
    // A heading or landmark of the side bar opens where it is in the text pane.
    m_sideBarController->setOpener(SideBarContent::HeadingsAndLandmarks,
                                   [this](const TreeItemPtr&, const QString& tag) {
                                       const int index = PageElementsItem::elementIndex(tag);
                                       if (index >= 0 && index < m_quick->elements().size())
                                           m_quick->moveTo(m_quick->elements().at(index));
                                   });
    connect(m_quick.get(), &QuickNavigator::linkChosen, this, &BrowserPane::followPageLink);
    m_browseMode = std::make_unique<BrowseMode>(*m_browser->view(), *this);
    connect(m_quick.get(), &QuickNavigator::fieldChosen, this, [this](const QString& id) {
        m_browser->focusElement(id);
        m_browseMode->fieldEntered(id);
    });
    connect(m_browseMode.get(), &BrowseMode::browseModeWanted, this,
            &BrowserPane::returnToFieldLine);
}

BrowserPane::~BrowserPane()
{
    // The application's focus reports and the browser control's signals reach
    // the pane's parts; they stop before those parts go. The control goes
    // first, while the pane is whole: the engine's teardown runs events.
    disconnect(qApp, nullptr, this, nullptr);
    if (m_browser) {
        m_browser->blockSignals(true);
        m_browser->disconnect(this);
        delete m_browser;
        m_browser = nullptr;
    }
    SettingsGroup(Store::kPane).setText(Store::kStartingAddress, m_startingAddress);
    m_announcer = nullptr;
}

QWidget* BrowserPane::buildTopPanel()
{
    m_topPanel = named(new QWidget(this), "topPanel");
    auto* topLayout = flatLayout<QVBoxLayout>(m_topPanel);
    m_buttonBar = named(new QWidget(m_topPanel), "ButtonContainer");
    // Names the toolbar's band of these buttons on the accessibility bus.
    m_buttonBar->setAccessibleName(tr("Buttons"));
    auto* buttons = flatLayout<QHBoxLayout>(m_buttonBar);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        auto* b = new QPushButton(tr(kButtonCaptions[i]), m_buttonBar);
        b->setObjectName(QStringLiteral("toolbarButton%1").arg(i));
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QPushButton::clicked, this,
                [this, i] { clickToolbarButton(ToolbarButton(i)); });
        buttons->addWidget(b);
        m_buttons[i] = b;
    }
    buttons->addStretch();
    topLayout->addWidget(m_buttonBar);

    m_addressBox = named(new QComboBox(m_topPanel), "addressBox");
    m_addressBox->setEditable(true);
    m_addressBox->setInsertPolicy(QComboBox::NoInsert);
    m_addressBox->setAccessibleName(tr("Address"));
    m_addressBox->lineEdit()->setAccessibleName(tr("Address"));
    m_addressBox->addItem(QStringLiteral("https://www.debian.org/"));
    m_addressBox->addItem(QStringLiteral("https://www.w3.org/WAI/"));
    m_addressBox->setCurrentIndex(-1);
    topLayout->addWidget(m_addressBox);
    return m_topPanel;
}

QWidget* BrowserPane::buildContent()
{
    m_contentSplitter = named(new QSplitter(Qt::Horizontal, this), "contentSplitter");
    // The split panes are shown on a braille display around the control the
    // focus is in, and said on the way in: by name, not as bare roles.
    m_contentSplitter->setAccessibleName(tr("Browser"));
    m_sideBarPanel = named(new QWidget(m_contentSplitter), "sideBarPanel");
    auto* side = flatLayout<QVBoxLayout>(m_sideBarPanel);
    m_linksBox = named(new QComboBox(m_sideBarPanel), "linksBox");
    m_linksBox->setAccessibleName(tr("Links List"));
    side->addWidget(m_linksBox);
    m_tree = named(new QTreeWidget(m_sideBarPanel), "sideBarTree");
    m_tree->setHeaderHidden(true);
    m_tree->setAccessibleName(tr("Side Bar"));
    side->addWidget(m_tree, 1);
    m_contentSplitter->addWidget(m_sideBarPanel);

    m_pageSplitter = named(new QSplitter(Qt::Vertical, m_contentSplitter), "pageSplitter");
    m_pageSplitter->setAccessibleName(tr("Page"));
    m_browser = new BrowserControl(m_pageSplitter, this);
    m_pageSplitter->addWidget(m_browser->view());
    m_text = new TextPane(m_pageSplitter);
    m_text->setObjectName(QStringLiteral("textPane"));
    m_pageSplitter->addWidget(m_text);
    m_contentSplitter->addWidget(m_pageSplitter);
    return m_contentSplitter;
}

void BrowserPane::buildControls()
{
    auto* main = new QVBoxLayout(this);   // fills the pane
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    main->addWidget(buildTopPanel());
    main->addWidget(buildContent(), 1);

    m_pageReadTimer = new QTimer(this);
    m_pageReadTimer->setObjectName(QStringLiteral("pageReadTimer"));
    m_pageReadTimer->setInterval(600);

    // Text pane events. Arriving in the pane says the line the caret is on.
    connect(m_text, &TextPane::gotFocus, this, [this](Qt::FocusReason reason) {
        m_focusSpeech->announce(m_text->editor(), reason,
                      [this] { return m_caret->arrive(CaretReader::readTextPane(*m_text)); });
    });
    connect(m_text, &TextPane::keyDown, this, [this](int keyCode, Qt::KeyboardModifiers) {
        m_focusSpeech->keyPressed(m_text->editor(), keyCode);
    });
    connect(m_text, &TextPane::keyUp, this,
            [this](int keyCode, Qt::KeyboardModifiers) { onTextPaneKeyUp(keyCode); });
    // Selecting an entry of the address box (arrow keys, or the history
    // update) announces the box's text.
    connect(m_addressBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && !m_addressListUpdating)
            say(m_addressBox->currentText());
    });
}

void BrowserPane::connectParts()
{
    connect(m_linksList.get(), &LinksList::followed, this, &BrowserPane::followPageLink);
    connect(m_reader.get(), &PageReader::homePageDue, this, &BrowserPane::startFirstPage);
    connect(m_reader.get(), &PageReader::stopPictureChanged, this, &BrowserPane::setStopPicture);
    connect(m_reader.get(), &PageReader::pageReached, this, &BrowserPane::setStartingAddress);
    connect(m_reader.get(), &PageReader::statusText, this, &BrowserPane::writeStatus);
    connect(m_reader.get(), &PageReader::pageRead, this, &BrowserPane::pageRead);
}

float BrowserPane::sideBarRatio() const
{
    return m_layout->sideBarRatio();
}

float BrowserPane::textPaneRatio() const
{
    return m_layout->textPaneRatio();
}

void BrowserPane::connectBrowser()
{
    connect(m_browser, &BrowserControl::downloadBegan, this, &BrowserPane::onDownloadBegin);
    connect(m_browser, &BrowserControl::downloadCompleted, this,
            &BrowserPane::onDownloadComplete);
    connect(m_browser, &BrowserControl::statusTextChanged, this,
            &BrowserPane::onStatusTextChange);
    connect(m_browser, &BrowserControl::elementEvent, m_formFields.get(),
            &FormFields::handleElementEvent);
    // After the field has said itself: Tab onto a field may be focus mode.
    connect(m_browser, &BrowserControl::elementEvent, this, [this](const ElementEvent& event) {
        if (event.kind == ElementEvent::Kind::Focus)
            m_browseMode->elementFocused(event.element);
    });
    // What a live region comes to show is said, and the text pane's copy of
    // the region follows it.
    m_liveCopy = std::make_unique<LiveRegionCopy>(*m_text);
    connect(m_text, &TextPane::cleared, this, [this] { m_liveCopy->forget(); });
    connect(m_reader.get(), &PageReader::pageReached, this, [this] { m_liveCopy->forget(); });
    // The page's places after a region's text move with it.
    connect(m_text, &TextPane::textReplaced, this, [this](int position, int removed, int added) {
        m_quick->textReplaced(position, removed, added);
        m_lineMeaning->textInserted(position - m_quick->bodyStart() + removed, added - removed);
        m_article->pageElementsChanged(m_quick->elements());
    });
    connect(m_browser, &BrowserControl::liveRegionChanged, this,
            [this](const QString& text, bool assertive, const QString& regionId, const QString& former) {
        m_liveCopy->setBodyStart(m_quick->bodyStart());
        m_liveCopy->regionChanged(regionId, text, former);
        if (assertive)
            say(text);
        else
            sayQueued(text);
    });
    // A document rewritten whole is a new page, read as one; a page whose
    // content a script replaced has its trees read anew when next opened.
    connect(m_browser, &BrowserControl::documentChanged, this, [this](bool replaced) {
        if (!replaced)
            m_sideBarController->pageChanged();
        else if (!m_pageReadTimer->isActive())
            m_pageReadTimer->start();
    });
    connect(m_sideBarController.get(), &SideBar::freshPageWanted, this, [this] {
        const SideBarContent content = m_sideBarController->content();
        QPointer<SideBar> sideBar(m_sideBarController.get());
        m_browser->takeSnapshot(
            [sideBar, content](const DocumentSnapshot& page) {
                if (sideBar && sideBar->content() == content)
                    sideBar->refreshOpened(page);
            },
            {}, content == SideBarContent::HeadingsAndLandmarks);
    });
    // The page's field that had the focus gets it back from a closing menu:
    // the page says it again, once the menus have settled. (From the menu
    // bar's keyboard mode the page lost the focus and tells its field's
    // focus itself.)
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        QWidget* view = m_browser->view();
        const bool fromMenu = qobject_cast<QMenu*>(old);
        if (!fromMenu || !now || (now != view && !view->isAncestorOf(now)))
            return;
        QTimer::singleShot(0, this, [this] {
            QWidget* view = m_browser->view();
            QWidget* focus = QApplication::focusWidget();
            if (focus && !QApplication::activePopupWidget()
                && (focus == view || view->isAncestorOf(focus)))
                m_browser->reportFocusedElement();
        });
    });
    connectPageNotes();
}

void BrowserPane::connectPageNotes()
{
    // What a page did to itself, and the faults of the engine, are told
    // like the status lines of a reading.
    m_pageNotes = new PageNotes(this);
    connect(m_pageNotes, &PageNotes::due, this, &BrowserPane::sayNote);
    connect(m_reader.get(), &PageReader::pageReached, m_pageNotes, &PageNotes::readingBegun);
    connect(m_reader.get(), &PageReader::pageReached, m_browseMode.get(), &BrowseMode::pageChanged);
    connect(m_reader.get(), &PageReader::pageRead, this, [this] {
        // A late reading of the same page (a stopped page's last load
        // reported after its note) cleared the notes told of it: they are
        // written back, not said again.
        const QStringList told = m_pageNotes->toldOf(m_browser->locationUrl());
        const QString text = told.isEmpty() ? QString() : m_text->text();
        for (const QString& note : told)
            if (!text.contains(note))
                m_text->addText(note + QLatin1Char('\n'), true);
        // A load begun meanwhile has its own reading to come, which would
        // clear what is told now.
        if (m_pageReadTimer->isActive())
            m_pageNotes->readingEnded();
        else
            m_pageNotes->release();
    });
    connect(m_browser, &BrowserControl::pageStopped, this, &BrowserPane::tellNote);
    connect(m_browser, &BrowserControl::pageCrashed, this,
            [this] { tellNote(tr("Page crashed")); });
    // Said at once: a page that does not answer holds its reading back.
    connect(m_browser, &BrowserControl::pageNotAnswering, this,
            [this] { sayNote(tr("Page not answering")); });
    connect(m_browser, &BrowserControl::externalOpened, this, [this](const QUrl& address) {
        tell(tr("Opening %1 with the desktop's program for it").arg(address.toDisplayString()));
    });
}

void BrowserPane::tellNote(const QString& text)
{
    // A note that comes while a page is being loaded is told after that
    // page's reading, which would otherwise cut it off and clear it away.
    if (m_pageReadTimer->isActive() || m_pageNotes->reading()) {
        writeStatus(text);
        m_pageNotes->keep(text);
        return;
    }
    // Notes kept for a load that is over go first: "Downloading" before
    // "Download complete" when the first came during the load.
    m_pageNotes->release();
    sayNote(text);
}

void BrowserPane::sayNote(const QString& text)
{
    // Said before it goes into the text pane: the pane lets pending events
    // run as it takes the line, and a note arriving meanwhile ("Download
    // complete") must not be heard before this one.
    m_pageNotes->told(m_browser->locationUrl(), text);
    sayQueued(text);
    m_text->addText(text + QLatin1Char('\n'), true);
    writeStatus(text);
}

QVector<int> BrowserPane::linksAtCaret() const
{
    // In the links list: its selected link. In the text pane: the page's
    // links on the caret's line, in order (a picture has no text of its
    // own to stand on).
    // The article's own links and lines are not the page's.
    QVector<int> links;
    if (m_article->showingArticle())
        return links;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_linksBox || m_linksBox->isAncestorOf(focus))) {
        if (m_linksBox->currentIndex() > 0)
            links.push_back(m_linksBox->currentIndex() - 1);
        return links;
    }
    const int line = m_text->lineOfPosition(m_text->selectionStart());
    for (const PageElement& element : m_quick->elements()) {
        if (element.kind != PageElement::Kind::Link)
            continue;
        const int elementLine = m_text->lineOfPosition(m_quick->bodyStart() + element.position);
        if (elementLine == line)
            links.push_back(element.detail);
        if (elementLine > line)
            break;
    }
    return links;
}

PaneOptions& BrowserPane::options() const
{
    return *m_options;
}

void BrowserPane::say(const QString& text, bool protect)
{
    if (!protect && m_titleHearing->holding()) {
        sayQueued(text);
        return;
    }
    if (m_announcer)
        m_announcer->say(text, protect);
}

void BrowserPane::sayQueued(const QString& text)
{
    if (m_announcer)
        m_announcer->sayQueued(text);
}

void BrowserPane::endProtected()
{
    if (m_announcer)
        m_announcer->endProtected();
}

QString BrowserPane::languageAt(int textPosition) const
{
    return PageElements::languageAt(m_quick->elements(), textPosition - m_quick->bodyStart());
}

void BrowserPane::sayIn(const QString& language, const QString& text, bool protect)
{
    if (m_announcer)
        m_announcer->sayIn(language, text, protect);
}

void BrowserPane::sayThenIn(const QString& language, const QString& text,
                            std::function<void()> finished)
{
    if (m_announcer)
        m_announcer->sayThenIn(language, text, std::move(finished));
}

void BrowserPane::sayQueuedThen(const QString& text, std::function<void()> finished)
{
    if (m_announcer)
        m_announcer->sayQueuedThen(text, std::move(finished));
}

void BrowserPane::sayThen(const QString& text, std::function<void()> finished)
{
    // finished is handed to the announcer together with the text. With no announcer both are
    // dropped, so a caller must not count on finished being run.
    if (m_announcer)
        m_announcer->sayThen(text, std::move(finished));
}

void BrowserPane::sayTitle(const QString& title, std::function<void()> finished)
{
    if (m_announcer)
        m_announcer->sayTitle(title, std::move(finished));
}

QStringList BrowserPane::recentUtterances() const
{
    return m_announcer ? m_announcer->recentUtterances() : QStringList();
}

void BrowserPane::setStatusBar(QStatusBar* bar)
{
    m_statusBar = bar;   // none: every status write is skipped
}

void BrowserPane::setAnnouncer(Announcer* announcer)
{
    m_announcer = announcer;
}

void BrowserPane::writeStatus(const QString& text)
{
    if (m_statusBar)
        m_statusBar->showMessage(text);
}

void BrowserPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, for instance after being hidden. The flag
    // keeps the start-up reading to the first one.
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        // The first tick starts the home page. It runs at once, as soon as
        // the window has finished showing (and applied its stored options),
        // rather than a whole interval later; then the timer ticks as usual.
        m_pageReadTimer->start();
        QTimer::singleShot(0, m_reader.get(), [this] {
            // Something may have stopped the timer between the show event and this call, and then
            // no tick is wanted. With the reader as the context object, Qt drops the call if the
            // reader is destroyed first.
            if (m_pageReadTimer->isActive())
                m_reader->tick();
        });
    }
}

void BrowserPane::onStatusTextChange(const QString& text)
{
    writeStatus(text);
    if (m_options->statusChangeFeedback())
        say(text);
}

void BrowserPane::onDownloadBegin()
{
    m_pageReadTimer->start();
    m_text->addText(tr("Working...") + QLatin1Char('\n'), true);
    say(tr("Working..."));
}

void BrowserPane::onDownloadComplete()
{
    const QString url = m_browser->locationUrl();
    // An address that is empty or begins with "about", in capitals or not, is no page worth
    // keeping: it leaves the status line, the address list and the box untouched.
    if (url.isEmpty() || url.left(5).compare(QLatin1String("about"), Qt::CaseInsensitive) == 0)
        return;
    writeStatus(m_browser->locationName());
    // The search lets pending messages run, so input stays live on a long
    // history; the address is found again afterwards in case it moved.
    for (int i = 0; i < m_addressBox->count(); ++i) {
        PendingEvents::run();
        if (m_addressBox->itemText(i) == url)
            break;
    }
    // While this is set, index changes of the box are silent and addressGo returns before
    // navigating. Both ways out of the method have to clear it, or the address box would stay
    // dead.
    m_addressListUpdating = true;
    // What the user is typing into the address box stays as it is: a page
    // that reloads itself must not overwrite it. The history is updated all
    // the same, without selecting (and announcing) the loaded address.
    QLineEdit* edit = m_addressBox->lineEdit();
    const bool typing = edit && edit->isModified();
    const QString typed = typing ? edit->text() : QString();
    const int typedCursor = typing ? edit->cursorPosition() : 0;
    const int found = m_addressBox->findText(url, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Removing before inserting moves a known address to the top instead of listing it twice:
    // loading C with the list A, B, C gives C, A, B.
    if (found >= 0)
        m_addressBox->removeItem(found);
    m_addressBox->insertItem(0, url);
    if (typing) {
        // Setting the text clears the line edit's modified flag and moves its cursor, so both are
        // put back afterwards. Without the flag, the next page to finish loading would take the
        // text for an old address and overwrite it.
        m_addressBox->setEditText(typed);
        edit->setModified(true);
        edit->setCursorPosition(typedCursor);
        m_addressListUpdating = false;
        return;
    }
    m_addressBox->setCurrentIndex(0);
    // Selecting entry 0 announces the box's text, once, however the
    // reordering moved the current entry.
    say(m_addressBox->currentText());
    m_addressListUpdating = false;
}

void BrowserPane::addressGo()
{
    const QString text = m_addressBox->currentText();
    say(text);
    if (m_addressListUpdating)
        return;
    // Sent: no longer typing; the load's end may show its own address.
    if (m_addressBox->lineEdit())
        m_addressBox->lineEdit()->setModified(false);
    m_buttons.at(int(ToolbarButton::Stop))->setEnabled(true);
    if (text.left(6).compare(QLatin1String("Search"), Qt::CaseInsensitive) == 0) {
        m_searchPending = true;
        search(text.mid(6));
    } else {
        go(text);
    }
    m_pageReadTimer->start();
}

void BrowserPane::readCaret(const CaretReader::Field& field)
{
    m_caret->readMove(field.text, field.lineNumber, field.position);
}

// Tells the focus announcer about a key release and returns true only when the caller should read
// the caret. On Follow the caret reader just takes over the new place, so that the next move is
// measured from there; on Ignore it is left as it was.
bool BrowserPane::releaseReads(QWidget* field, int keyCode, const CaretReader::Field& now)
{
    switch (m_focusSpeech->keyReleased(field, keyCode)) {
    case FocusAnnouncer::Release::Read: return true;
    case FocusAnnouncer::Release::Follow: m_caret->follow(now); return false;
    case FocusAnnouncer::Release::Ignore: return false;
    }
    return false;
}

void BrowserPane::onAddressKeyUp(int keyCode)
{
    const CaretReader::Field now = CaretReader::readAddressBox(*m_addressBox);
    // Up and Down select another entry, which the box announces itself.
    if (releaseReads(m_addressBox, keyCode, now) && !KeyMap::isRelease(KeyMap::Command::EntryChosen, keyCode))
        readCaret(now);
}

void BrowserPane::onTextPaneKeyUp(int keyCode)
{
    const CaretReader::Field now = CaretReader::readTextPane(*m_text);
    if (!releaseReads(m_text->editor(), keyCode, now) || KeyMap::isRelease(KeyMap::Command::FocusMoved, keyCode))
        return;
    // Arriving on another line says it with what its elements are; a move
    // within the line says the characters passed.
    if (now.lineNumber != m_caret->lastLineNumber()) {
        const int caret = m_text->selectionStart();
        const QString said = lineWithRoles(caret - now.position, now.text);
        m_caret->follow(now);
        sayIn(languageAt(caret), said, false);
        return;
    }
    readCaret(now);
}

QString BrowserPane::lineWithRoles(int lineStart, const QString& text)
{
    const int from = lineStart - m_quick->bodyStart();
    return m_lineMeaning->describe(m_quick->elements(), from, from + int(text.size()), text);
}

void BrowserPane::followLine()
{
    const CaretReader::Field now = CaretReader::readTextPane(*m_text);
    m_caret->follow(now);
    const int from = m_text->selectionStart() - now.position - m_quick->bodyStart();
    m_lineMeaning->follow(from, from + int(now.text.size()));
}

bool BrowserPane::isOn(PaneAid aid) const
{
    switch (aid) {
    case PaneAid::RoleWords: return m_lineMeaning->isOn();
    case PaneAid::FocusModeOnTab: return m_browseMode->switchesOnTab();
    case PaneAid::PageSummary: return m_summary->isOn();
    case PaneAid::ArticleReading: return m_article->articleReading();
    }
    return false;
}

void BrowserPane::setOn(PaneAid aid, bool on)
{
    switch (aid) {
    case PaneAid::RoleWords: m_lineMeaning->setOn(on); break;
    case PaneAid::FocusModeOnTab: m_browseMode->setSwitchesOnTab(on); break;
    case PaneAid::PageSummary: m_summary->setOn(on); break;
    case PaneAid::ArticleReading: m_article->setArticleReading(on); break;
    }
}

void BrowserPane::onLinksKeyUp(int keyCode)
{
    const CaretReader::Field now = CaretReader::readLinksList(*m_linksBox);
    if (releaseReads(m_linksBox, keyCode, now) && !KeyMap::isRelease(KeyMap::Command::EntryChosen, keyCode))
        readCaret(now);
}

void BrowserPane::watchControls()
{
    auto watch = [this](QWidget& control, ControlEvents::Handlers handlers) {
        m_controlEvents.push_back(std::make_unique<ControlEvents>(control, std::move(handlers)));
    };
    for (QPushButton* button : m_buttons) {
        watch(*button, {.focusIn = [this, button](Qt::FocusReason reason) {
                            m_focusSpeech->announce(button, reason, [button] {
                                return tr("%1 Button").arg(AccessKeys::spoken(button->text()));
                            });
                        },
                        .keyPress = [this](const QKeyEvent& key, int) {
                            return onButtonKey(key);
                        }});
    }
    watch(*m_addressBox, {.focusIn = [this](Qt::FocusReason reason) { announceAddressBox(reason); },
                          .keyPress = [this](const QKeyEvent& key, int virtualKey) {
                              m_focusSpeech->keyPressed(m_addressBox, virtualKey);
                              return onAddressKey(key);
                          },
                          .keyRelease = [this](int virtualKey) { onAddressKeyUp(virtualKey); },
                          .doubleClick = [this] { addressGo(); }});
    watch(*m_addressBox->lineEdit(), {.doubleClick = [this] { addressGo(); }});
    watch(*m_linksBox, boxHandlers(*m_linksBox, tr("%1 Links List"), &CaretReader::readLinksList,
                                   &BrowserPane::onLinksKey, &BrowserPane::onLinksKeyUp,
                                   [this] { m_linksList->go(); }));
}

// A box of the pane: said on the way in by phrase with its text for %1, with the
// caret following it; its keys echoed and handled by the pane; a double
// click acts on it.
ControlEvents::Handlers BrowserPane::boxHandlers(QComboBox& box, const QString& phrase,
                                                 CaretReader::Field (*read)(const QComboBox&),
                                                 bool (BrowserPane::*onKey)(const QKeyEvent&),
                                                 void (BrowserPane::*onKeyUp)(int),
                                                 std::function<void()> activate)
{
    return {.focusIn = [this, &box, phrase, read](Qt::FocusReason reason) {
                m_focusSpeech->announce(&box, reason, [this, &box, phrase, read] {
                    m_caret->follow(read(box));
                    return phrase.arg(box.currentText());
                });
            },
            .keyPress = [this, &box, onKey](const QKeyEvent& key, int virtualKey) {
                m_focusSpeech->keyPressed(&box, virtualKey);
                return (this->*onKey)(key);
            },
            .keyRelease = [this, onKeyUp](int virtualKey) { (this->*onKeyUp)(virtualKey); },
            .doubleClick = std::move(activate)};
}

bool BrowserPane::onAddressKey(const QKeyEvent& key)
{
    const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::AddressBox);
    if (!b)
        return false;
    if (b->command == KeyMap::Command::Go)
        addressGo();
    else if (b->command == KeyMap::Command::FocusSideBar)
        m_tree->setFocus(Qt::TabFocusReason);
    return true;
}

bool BrowserPane::onLinksKey(const QKeyEvent& key)
{
    const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::LinksList);
    if (!b)
        return false;
    if (b->command == KeyMap::Command::Go)
        m_linksList->go();
    return true;
}

bool BrowserPane::onButtonKey(const QKeyEvent& key)
{
    const KeyMap::Binding* b = KeyMap::find(key, KeyMap::Scope::ToolbarButton);
    if (!b)
        return false;
    onButtonTab(key.modifiers());
    return true;
}

void BrowserPane::bindPaneKeys()
{
    for (const KeyMap::Binding& b : KeyMap::bindings()) {
        if (b.scope != KeyMap::Scope::Pane)
            continue;
        auto* shortcut = new QShortcut(QKeySequence(b.keys), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, command = b.command] { runPaneKey(command); });
    }
}

void BrowserPane::runPaneKey(KeyMap::Command command)
{
    switch (command) {
    case KeyMap::Command::WhereAmI: m_recall->sayWhereAmI(); break;
    case KeyMap::Command::RepeatLast: m_recall->repeatLast(); break;
    case KeyMap::Command::SpeechHistory: m_recall->showHistory(window()); break;
    case KeyMap::Command::DownloadProgress: m_downloads->setProgressTold(!m_downloads->progressTold()); break;
    case KeyMap::Command::OpenLastDownload: m_downloads->openLast(); break;
    default: break;
    }
}

void BrowserPane::moveAutoFocus(AutoFocus choice)
{
    // The control the focus moves to is named after the title, not over it.
    // A control of a hidden side bar takes no focus; the focus left in it
    // goes to the text pane, where the page has just been put.
    m_focusSpeech->setArrivalsQueued(true);
    switch (choice) {
    case AutoFocus::Links:
        if (m_linksBox->isVisible())
            m_linksBox->setFocus(Qt::OtherFocusReason);
        break;
    case AutoFocus::SideBar:
        if (m_tree->isVisible())
            m_tree->setFocus(Qt::OtherFocusReason);
        break;
    case AutoFocus::WebBrowser: m_browser->setFocus(); break;
    case AutoFocus::TextBox: m_text->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
    QWidget* focus = m_text->window()->focusWidget();
    if (focus && !focus->isVisible())
        m_text->setFocus(Qt::OtherFocusReason);
    m_focusSpeech->setArrivalsQueued(false);
}

// Makes the toolbar a single stop in the Tab order: from whichever button, plain Tab goes to the
// address box and Shift+Tab to the text pane, instead of walking through the other buttons.
// Modifiers outside the three in the mask, such as the keypad's, do not count as held.
void BrowserPane::onButtonTab(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held == Qt::NoModifier)
        m_addressBox->setFocus(Qt::TabFocusReason);
    else
        m_text->setFocus(Qt::BacktabFocusReason);
}

void BrowserPane::clickToolbarButton(ToolbarButton button)
{
    switch (button) {
    case ToolbarButton::Back: m_browser->goBack(); break;
    case ToolbarButton::Forward: m_browser->goForward(); break;
    case ToolbarButton::Stop:
        m_browser->stop();
        writeStatus(m_browser->locationName());
        break;
    case ToolbarButton::Refresh: m_browser->refresh(); break;
    case ToolbarButton::Home: startHomePage(); break;
    case ToolbarButton::Search:
        // Sends nothing yet. It puts in the word that addressGo recognises and sets the cursor at
        // position 7, behind the blank, so the user types the query and presses Enter.
        m_addressBox->setEditText(QStringLiteral("Search "));
        m_addressBox->setFocus(Qt::OtherFocusReason);
        m_addressBox->lineEdit()->setCursorPosition(m_addressBox->currentText().size());
        break;
    case ToolbarButton::Print: run(PaneCommand::Print); break;
    }
}

void BrowserPane::run(PaneCommand command)
{
    switch (command) {
    case PaneCommand::SaveAs: m_browser->saveAs(); break;
    case PaneCommand::Print: m_browser->print(); break;
    case PaneCommand::EngineSettings: openEngineSettings(); break;
    case PaneCommand::FocusSideBar: m_tree->setFocus(Qt::OtherFocusReason); break;
    case PaneCommand::FocusTextPane: m_text->setFocus(Qt::OtherFocusReason); break;
    case PaneCommand::FocusAddressBox: m_addressBox->setFocus(Qt::OtherFocusReason); break;
    case PaneCommand::FocusToolbar:
        m_buttons.at(int(ToolbarButton::Back))->setFocus(Qt::OtherFocusReason);
        break;
    case PaneCommand::OpenWebSite:
        m_addressBox->setEditText(QString());
        m_addressBox->setFocus(Qt::OtherFocusReason);
        break;
    case PaneCommand::SwitchStatusChangeFeedback: m_options->switchStatusChangeFeedback(); break;
    case PaneCommand::RecogniseImage: m_imageNames->recogniseLinks(linksAtCaret()); break;
    case PaneCommand::ReadArticle: m_article->toggle(); break;
    case PaneCommand::GoToAddressBox: goToAddressBox(); break;
    case PaneCommand::NextPart: goToPart(true); break;
    case PaneCommand::PreviousPart: goToPart(false); break;
    }
}

void BrowserPane::returnToFieldLine(const QString& fieldId)
{
    for (const PageElement& element : m_quick->elements()) {
        if (element.kind == PageElement::Kind::Field && element.id == fieldId) {
            m_text->setSelectionStart(std::clamp(m_quick->bodyStart() + element.position, 0,
                                                 m_text->appendPosition()));
            break;
        }
    }
    // The line is heard after "browse mode".
    m_focusSpeech->setArrivalsQueued(true);
    m_text->setFocus(Qt::OtherFocusReason);
    m_focusSpeech->setArrivalsQueued(false);
}

void BrowserPane::announceAddressBox(Qt::FocusReason reason)
{
    m_focusSpeech->announce(m_addressBox, reason, [this] {
        m_caret->follow(CaretReader::readAddressBox(*m_addressBox));
        return tr("%1 Address Box").arg(m_addressBox->currentText());
    });
}

void BrowserPane::goToAddressBox()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == m_addressBox || m_addressBox->isAncestorOf(focus))) {
        // Already there: no focus arrives, so the box is said from here.
        m_addressBox->lineEdit()->selectAll();
        announceAddressBox(Qt::ShortcutFocusReason);
        return;
    }
    // A shortcut's focus selects the box's text, as a browser's does.
    m_addressBox->setFocus(Qt::ShortcutFocusReason);
}

void BrowserPane::goToPart(bool forward)
{
    const FocusCycle parts({m_addressBox, m_browser->view(), m_text->editor(), m_tree, m_linksBox});
    QWidget* target = parts.next(QApplication::focusWidget(), forward);
    if (!target)
        return;
    if (target == m_addressBox) {
        goToAddressBox();
        return;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    if (target == m_browser->view()) {
        // The page says nothing of its own on arrival: its name tells where
        // the keys now go.
        m_focusSpeech->announce(target, Qt::ShortcutFocusReason, [this] {
            return tr("%1 Page").arg(m_browser->locationName());
        });
    }
}

void BrowserPane::edit(EditCommand command)
{
    QClipboard* clipboard = QApplication::clipboard();
    auto selectionToClipboard = [&] {
        // Plain text for every reader of the clipboard, the rich form beside it.
        auto* mime = new QMimeData;
        mime->setText(m_text->selectedText());
        mime->setHtml(m_text->selectedRichText());
        // The clipboard takes ownership of the mime data, so it must not be deleted here or used
        // after this call.
        clipboard->setMimeData(mime);
    };
    switch (command) {
    case EditCommand::Cut:
        selectionToClipboard();
        // Replacing the selection with an empty string deletes it, so the copy to the clipboard
        // has to come first.
        m_text->setSelectedText(QString());
        break;
    case EditCommand::Copy:
        clipboard->clear();
        selectionToClipboard();
        break;
    case EditCommand::Paste:
        m_text->setSelectedRichText(clipboard->text());
        break;
    case EditCommand::SelectAll:
        m_text->setFocus(Qt::OtherFocusReason);
        m_text->setSelectionStart(0);
        m_text->setSelectionLength(m_text->text().size());
        break;
    }
}

void BrowserPane::navigate(const QString& address)
{
    go(address);
}

void BrowserPane::openAndRead(const QString& address)
{
    m_pageReadTimer->start();
    go(address);
}

bool BrowserPane::go(const QString& address)
{
    const UserAddress typed = readUserAddress(address, QDir::currentPath());
    if (!typed.url.isValid()) {
        // Nothing typed leaves the page as it is, as before.
        if (!address.trimmed().isEmpty())
            tell(tr("Cannot open %1: %2").arg(address.trimmed(), typed.problem));
        return false;
    }
    const QUrl& target = typed.url;
    if (target.isLocalFile() && DocumentReading::isDocument(target.toLocalFile())) {
        m_documents->read(target.toLocalFile());
        return true;
    }
    return m_browser->navigate(address);
}

void BrowserPane::followPageLink(const QString& address)
{
    // Resolved as the navigation will resolve it: a relative text could
    // name a file beside the program.
    const QUrl target = urlFromUserInput(address, QDir::currentPath());
    if (!LocalAddressRule::mayOpen(QUrl(m_browser->locationUrl()), target)) {
        tell(tr("Link refused: a web page cannot open files on this computer"));
        return;
    }
    m_visited.insert(address);
    openAndRead(address);
}

// Cuts the pane off from the status bar and the announcer while the pane itself still exists.
// Later calls to say or writeStatus do nothing, so events that arrive late cannot reach either of
// them.
void BrowserPane::terminate()
{
    m_sideBarController->clear();
    m_statusBar = nullptr;
    m_announcer = nullptr;
}

void BrowserPane::openEngineSettings()
{
    EngineSettingsDialog::open(this, m_browser, this, m_folderContents->history());
}

void BrowserPane::setHistory(HistoryDatabase* history)
{
    m_folderContents->setHistory(history);
}

HistoryDatabase* BrowserPane::history() const
{
    return m_folderContents->history();
}

void BrowserPane::tell(const QString& text)
{
    // The start-up's greeting and first reading would drown it, and that
    // reading may clear the text pane.
    if (!m_firstPageRead) {
        // The pageRead handler in the constructor delivers these in the order they were told.
        // Until then they are neither written nor spoken.
        m_pendingTellings << text;
        return;
    }
    m_text->addText(text + QStringLiteral("\n"), true);
    writeStatus(text);
    say(text);
}

void BrowserPane::addToFavorites()
{
    const QString address = m_browser->locationUrl();
    const QString name = m_browser->locationName();
    const QString title = name == address ? QString() : name;
    // A folder removed while the program runs is made again, empty.
    QDir().mkpath(m_folderContents->favorites());
    const std::optional<QString> added =
        Favorites::add(m_folderContents->favorites(), title, QUrl(address));
    if (!added) {
        tell(tr("This page cannot be added to Favorites"));
        return;
    }
    // The label the tree shows it by, which is the title made fit for a
    // file name (or the address's name when the page has no title).
    tell(tr("Added to Favorites: %1").arg(FileFolders::displayName(QFileInfo(*added).fileName(), false)));
}

void BrowserPane::importFavorites(const QString& path)
{
    if (!m_import) {
        m_import = new BookmarksImportRun(this);
        connect(m_import, &BookmarksImportRun::progress, this, &BrowserPane::tell);
        connect(m_import, &BookmarksImportRun::finished, this, &BrowserPane::tell);
    }
    if (!m_import->start(m_folderContents->favorites(), path))
        tell(tr("Favorites are being imported already; try again when that import ends"));
}

void BrowserPane::setStopPicture(int picture)
{
    m_stopPicture = picture;
    QPushButton* stop = m_buttons.at(int(ToolbarButton::Stop));
    stop->setProperty("picture", picture);
    stop->setIcon(m_imageList[picture == 8 ? 7 : 2]);
    stop->update();
}

// The page the program was started with, else the home page.
void BrowserPane::startFirstPage()
{
    if (m_firstPage.isEmpty()) {
        startHomePage();
        return;
    }
    const QString address = m_firstPage.toString();
    m_addressBox->setEditText(address);
    go(address);
    m_pageReadTimer->start();
}

// Opens the page the home choice names. Each step runs whatever the previous
// one did; a navigation that cannot start (an empty last address on a first
// start) simply leaves the current page for the timer to read.
void BrowserPane::startHomePage()
{
    m_addressBox->setEditText(QString());
    // A start page that is not there is said, and the empty page opens
    // instead of the engine's error page.
    auto startPageOpens = [this] {
        const QString problem = HomePage::startPageProblem();
        if (problem.isEmpty())
            return true;
        MessageBox::stop(this, this, problem);
        m_browser->navigate(QStringLiteral("about:blank"));
        return false;
    };
    switch (m_options->home().value_or(HomeChoice::LastOneOpened)) {
    case HomeChoice::None:
        m_browser->navigate(QStringLiteral("about:blank"));
        break;
    case HomeChoice::UseExplorers:
        m_browser->setHomeUrl(HomePage::engineHomeUrl());
        if (m_browser->homeUrl() != HomePage::startPageUrl() || startPageOpens())
            m_browser->goHome();
        break;
    case HomeChoice::UseOrlavos:
        if (startPageOpens())
            m_browser->navigate(HomePage::startPageUrl().toString());
        break;
    default:   // the last one opened, also for the separator's position or no choice
        m_addressBox->setEditText(m_startingAddress);
        go(m_startingAddress);
        break;
    }
    m_pageReadTimer->start();
}

// The address box hands over everything after "Search", normally with the
// blank that separates it; blanks around the query carry no meaning for a
// search service and are dropped.
void BrowserPane::search(const QString& query)
{
    const QString prefix = WebSearch::searchAddress().trimmed();
    const QUrl target(prefix + WebSearch::encodeQuery(query.trimmed()), QUrl::StrictMode);
    if (prefix.isEmpty() || !target.isValid() || target.scheme().isEmpty()) {
        MessageBox::stop(this, this,
                         tr("GoSearch Error: The search address \"%1\" is "
                            "not a valid web address")
                             .arg(prefix));
        return;
    }
    if (!m_browser->navigate(target.toString(QUrl::FullyEncoded)))
        MessageBox::stop(this, this,
                         tr("GoSearch Error: The search could not be sent"));
}

// Help > Contents: the outline replaces the side-bar tree's content until the
// side bar is loaded again, and the first topic is read at once.
void BrowserPane::showHelp(const QString& path)
{
    HelpOutline* help = HelpOutline::install(*m_tree, *m_text,
                                             [this](const QString& text) { say(text); });
    const HelpOutline::LoadResult loaded = HelpOutline::load(*m_tree, path);
    if (!loaded.fileFound) {
        const QFileInfo file(path);
        sayNote(QFileInfo(file.absolutePath()).isDir()
                    ? tr("Help is not available: the help file %1 is missing")
                          .arg(QDir::toNativeSeparators(file.absoluteFilePath()))
                    : tr("Help is not available: the help folder %1 is missing")
                          .arg(QDir::toNativeSeparators(file.absolutePath())));
        return;
    }
    if (!loaded.error.isEmpty()) {
        MessageBox::stop(this, this, tr("GetHelp Error: %1").arg(loaded.error));
        return;
    }
    if (QTreeWidgetItem* first = m_tree->topLevelItem(0)) {
        first->setExpanded(true);
        m_tree->setCurrentItem(first);
    }
    m_tree->setFocus(Qt::OtherFocusReason);
    help->readSelected();
}

// View > Toolbar.
void BrowserPane::setButtonBarHidden(bool hidden)
{
    m_layout->hideButtonBar(hidden);
}
