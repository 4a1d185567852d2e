// The program's help window: the manual's contents, its index and full-text search beside the
// page being read. It registers the help file in a collection of its own in a temporary
// folder, so nothing is written beside the program and nothing is kept between runs.
#pragma once

#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWidget>

class QAction;
class QHelpEngine;
class QHelpLink;
class QLabel;
class QLineEdit;
class QTabWidget;

// Shows the pages of the help file, and hands web addresses to the desktop.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QHelpEngine* engine, QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine* engine_;
};

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(const QString& helpFile, QWidget* owner = nullptr);
    ~frmHelp() override;

    enum class Page { Contents, Index, Search };
    // Brings the window up on that page.
    void ShowPage(Page page);

    // False when the help file is missing or damaged; the window then shows one line saying so.
    bool HelpLoaded() const { return loaded_; }
    QHelpEngine* Engine() const { return engine_; }

    QTabWidget* tabs = nullptr;
    QLineEdit* txtIndexFilter = nullptr;
    HelpBrowser* browser = nullptr;
    QLabel* lblProblem = nullptr;
    QAction* actBack = nullptr;
    QAction* actForward = nullptr;

    static QUrl HomePage();

private:
    bool OpenHelpFile(const QString& helpFile);
    void CreateNavigation();
    void CreateToolBar();
    void CreateSearchPage();
    void Open(const QUrl& page);
    void ShowDocuments(const QList<QHelpLink>& documents);
    void UpdateTitle();

    QTemporaryDir collectionDir_;
    QHelpEngine* engine_ = nullptr;
    bool loaded_ = false;
    bool searchReady_ = false;
};
