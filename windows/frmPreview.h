// The preview window: the preview page in an embedded browser.
#pragma once

#include <QDialog>

class btn;
class BrowserArea;
class BrowserView;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // Shows the page file (an absolute path); the style rules, when given, are added to it.
    explicit frmPreview(const QString& pagePath, const QString& userStyleSheet = QString(),
                        QWidget* parent = nullptr);

    // The Show Preview Window command, once the page is written: modal until closed.
    static void ShowPreview(QWidget* owner, const QString& pagePath,
                            const QString& userStyleSheet = QString());

    // Where the browser control stands, or the line saying that the engine is missing; a blank
    // page while the engine of the first preview loads.
    BrowserArea* preview;
    btn* btnClose;

    // nullptr when the browser engine could not be loaded, and until it is.
    BrowserView* Browser() const;

signals:
    void PageLoaded(bool ok);

private:
    void Form_Load();
    void btnClose_MouseDown();

    QString pagePath_;
    QString userStyleSheet_;
};
