/*
 * Builds the help window on Qt Help. The constructor registers the help file in a new collection
 * inside the window's own temporary folder. Only when the home page can then be read does it build
 * the tabs, the toolbar and the HelpBrowser, which reads every qthelp page back through the same
 * engine. Contents, index and search all end in Open, which sets the browser's source; source
 * changes in turn set the title and the Back and Forward buttons. The search page is built the
 * first time its tab is shown.
 */
#include "frmHelp.h"

#include "modCenter.h"

#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("Quillmere Help");
}

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setOpenExternalLinks(true);
}

// Pages, pictures and style sheets inside the help come out of the engine's registered files; any
// other scheme goes to QTextBrowser's own loading.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("qthelp"))
        return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

// OpenHelpFile tests this page to decide that the help loaded, and the Home button and a first
// ShowPage open it.
QUrl frmHelp::HomePage() {
    return QUrl(QStringLiteral("qthelp://example.quillmere.help.100/doc/index.htm"));
}

frmHelp::frmHelp(const QString& helpFile, QWidget* owner) : QWidget(owner, Qt::Window) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // loaded_ picks the layout: navigation when the help opened, otherwise only the problem line,
    // with tabs, browser and the actions left null.
    loaded_ = OpenHelpFile(helpFile);
    if (loaded_) {
        CreateNavigation();
        resize(780, 540);
    } else {
        lblProblem =
            new QLabel(QStringLiteral("The help file is missing or damaged: ") +
                           QDir::toNativeSeparators(QFileInfo(helpFile).absoluteFilePath()),
                       this);
        lblProblem->setTextFormat(Qt::PlainText);
        layout->addWidget(lblProblem);
        resize(lblProblem->sizeHint().width() + 40, 60);
    }
    modCenter::CenterOnScreen(this);
}

frmHelp::~frmHelp() {
    // The help widgets use the engine's models, so they go first.
    delete findChild<QSplitter*>();
    // engine_ is still null when OpenHelpFile gave up before making it, and deleting null does
    // nothing.
    delete engine_;
}

bool frmHelp::OpenHelpFile(const QString& helpFile) {
    // Gives up before any engine exists when the temporary folder could not be made or the path is
    // not a regular file.
    if (!collectionDir_.isValid() || !QFileInfo(helpFile).isFile())
        return false;
    engine_ = new QHelpEngine(collectionDir_.filePath(QStringLiteral("quillmere.qhc")));
    // A fresh collection of our own: it must be writable to take the help file and its index.
    engine_->setReadOnly(false);
    // The first setupData opens the new collection so the help file can be registered in it; the
    // second, after registering, makes the engine read the documentation it now holds.
    if (!engine_->setupData() || !engine_->registerDocumentation(helpFile))
        return false;
    // A file that registers but lacks the home page counts as not loaded.
    return engine_->setupData() && !engine_->fileData(HomePage()).isEmpty();
}

void frmHelp::CreateNavigation() {
    auto* splitter = new QSplitter(this);
    layout()->addWidget(splitter);
    tabs = new QTabWidget(splitter);
    browser = new HelpBrowser(engine_, splitter);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 510});
    CreateToolBar();

    QHelpContentWidget* contents = engine_->contentWidget();
    tabs->addTab(contents, QStringLiteral("Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &frmHelp::Open);
    // The content tree is expanded once the model reports its contents created; before that it may
    // have nothing to expand.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
            &QTreeView::expandAll);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    txtIndexFilter = new QLineEdit(indexPage);
    txtIndexFilter->setPlaceholderText(QStringLiteral("Type a keyword"));
    QHelpIndexWidget* index = engine_->indexWidget();
    indexLayout->addWidget(txtIndexFilter);
    indexLayout->addWidget(index);
    tabs->addTab(indexPage, QStringLiteral("Index"));
    connect(txtIndexFilter, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(txtIndexFilter, &QLineEdit::returnPressed, index,
            &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser,
            [this](const QHelpLink& link) { Open(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this, &frmHelp::ShowDocuments);

    // The search page and its index are made at the first search of the run.
    tabs->addTab(new QWidget, QStringLiteral("Search"));
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // Index 2 is the Search tab, the same value as Page::Search; CreateSearchPage returns at
        // once after its first run.
        if (tab == 2)
            CreateSearchPage();
    });
    connect(browser, &QTextBrowser::sourceChanged, this, &frmHelp::UpdateTitle);
}

void frmHelp::CreateToolBar() {
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Inserted at index 0 so it sits above the splitter, which was added to the layout first.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
    actBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"),
                             browser, &QTextBrowser::backward);
    actBack->setShortcut(QKeySequence::Back);
    actForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                QStringLiteral("Forward"), browser, &QTextBrowser::forward);
    actForward->setShortcut(QKeySequence::Forward);
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                   QStringLiteral("Home"), this, [this] { Open(HomePage()); });
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    actBack->setEnabled(false);
    actForward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
}

void frmHelp::CreateSearchPage() {
    if (searchReady_)
        return;
    // Set first, so the page is built only once however often the tab is shown.
    searchReady_ = true;
    QHelpSearchEngine* search = engine_->searchEngine();
    auto* page = tabs->widget(2);
    auto* layout = new QVBoxLayout(page);
    QHelpSearchQueryWidget* query = search->queryWidget();
    layout->addWidget(query);
    layout->addWidget(search->resultWidget(), 1);
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this,
            &frmHelp::Open);
    // Searching waits until the pages have been indexed.
    connect(search, &QHelpSearchEngine::indexingStarted, query,
            [query] { query->setEnabled(false); });
    connect(search, &QHelpSearchEngine::indexingFinished, query, [query] {
        query->setEnabled(true);
        query->setFocus();
    });
    // Started after the connections above, so the query box is disabled for the indexing this call
    // begins.
    search->reindexDocumentation();
}

void frmHelp::Open(const QUrl& page) {
    browser->setSource(page);
}

void frmHelp::ShowDocuments(const QList<QHelpLink>& documents) {
    if (!documents.isEmpty())
        Open(documents.first().url);
}

void frmHelp::UpdateTitle() {
    const QString page = browser->documentTitle();
    // A page titled "Colours" gives "Quillmere Help - Colours"; an untitled page leaves the plain
    // title.
    setWindowTitle(page.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + page);
}

void frmHelp::ShowPage(Page page) {
    // Navigation is touched only when loaded, since otherwise tabs, browser and the index filter
    // are null; the window still comes up with its problem line.
    if (loaded_) {
        if (browser->source().isEmpty())
            browser->setSource(HomePage());
        // The enum's values match the tab order, Contents 0 to Search 2; moving to Search builds
        // that page through currentChanged before its query box takes focus.
        tabs->setCurrentIndex(static_cast<int>(page));
        if (page == Page::Index)
            txtIndexFilter->setFocus();
        else if (page == Page::Search)
            engine_->searchEngine()->queryWidget()->setFocus();
        else
            tabs->currentWidget()->setFocus();
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}
