// The modern-style window's pages on an engine that notes what it is asked to show: the sample,
// a page of the user's own opened or dropped on the view with the design's sheet following every
// change, and the sample again.
#include "BrowserArea.h"
#include "BrowserEngineLoader.h"
#include "ModernSample.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "btn.h"
#include "frmModernStyle.h"
#include "quillmere/modern.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace quillmere;

namespace {
void Press(btn* b) {
    QTest::mousePress(b, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(b, Qt::LeftButton, {}, {10, 10});
}

QString Page(QWidget* view) {
    return view->property("page").toString();
}
QString Css(QWidget* view) {
    return view->property("css").toString();
}
int Loads(QWidget* view) {
    return view->property("loads").toInt();
}

// Drags the URLs over the widget and drops them there, as the window system hands a drag to it;
// whether the drag was taken.
bool DragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The page of a site: rules of its own for the bar, and a script, neither of which the window
// may change on disk.
constexpr const char* kOwnPage =
    "<!DOCTYPE html><html><head><style>::-webkit-scrollbar-thumb{background:red}</style></head>"
    "<body><script>document.body.append('run')</script></body></html>\r\n";
} // namespace

class TestModernStylePage : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScrollbarDesign design;
    std::unique_ptr<frmModernStyle> w;
    QWidget* view = nullptr; // the engine's view

    QString File(const QString& name, const char* text = kOwnPage) {
        const QString path = dir.filePath(name);
        return Spit(path, text) ? path : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        BrowserEngineLoader::SetModuleFile(QStringLiteral(RECORDING_ENGINE));
    }

    void init() {
        dialogs = ScriptedDialogs{};
        design = ScrollbarDesign{};
        ModernStyle style;
        style.darkTrack = 0x302B2B;
        design.SetStyle(style);
        w = std::make_unique<frmModernStyle>(design, dialogs);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->Browser());
        view = w->view->View();
        QTRY_VERIFY(view->isVisible());
    }

    void cleanup() { w.reset(); }

    void ownPageFollowsTheDesignUntilTheSampleComesBack() {
        QVERIFY(Page(view).startsWith("html:<!DOCTYPE html>"));
        QCOMPARE(Css(view), QString::fromStdString(ModernSample::Rules(design)));
        QVERIFY(Css(view).contains("#dark"));
        QVERIFY(!w->btnSamplePage->Enabled());
        QCOMPARE(w->lblPage->text(), QString("Sample page"));

        // Cancelled, the dialog changes nothing.
        const int before = Loads(view);
        Press(w->btnOpenPage);
        QCOMPARE(dialogs.fileAsks.size(), 1u);
        QCOMPARE(dialogs.fileAsks[0].kind, QString("open"));
        QCOMPARE(dialogs.fileAsks[0].title, QString("Open Page"));
        QCOMPARE(dialogs.fileAsks[0].filter, QString("Web Pages (*.htm *.html *.xhtml)"));
        QCOMPARE(Loads(view), before);
        QVERIFY(w->OwnPage().isEmpty());

        // The page with the design's sheet as exported: the sample's dark box is not there.
        const QString page = File("site page.html");
        dialogs.fileAnswers = {page};
        Press(w->btnOpenPage);
        QCOMPARE(w->OwnPage(), page);
        QCOMPARE(Page(view), page);
        QCOMPARE(Css(view), QString::fromStdString(GenerateModernCSSCode(design)));
        QVERIFY(!Css(view).contains("#dark"));
        QCOMPARE(w->lblPage->text(), QString("site page.html"));
        QVERIFY(w->btnSamplePage->Enabled());

        // Changes of the design and of the style reach the page in place.
        const int loaded = Loads(view);
        design.SetPartColor(ScrollbarPart::Face, 0x0080FF);
        w->Design_Change();
        QTRY_VERIFY(Css(view).contains("background-color: #FF8000;"));
        w->cboLook->setFocus();
        QTest::keyClick(w->cboLook, Qt::Key_Down);
        QCOMPARE(Css(view), QString::fromStdString(GenerateModernCSSCode(design)));
        QVERIFY(Css(view).contains("the flat look"));
        QCOMPARE(Loads(view), loaded);
        QCOMPARE(Slurp(page), std::string(kOwnPage));

        Press(w->btnSamplePage);
        QVERIFY(w->OwnPage().isEmpty());
        QVERIFY(Page(view).startsWith("html:<!DOCTYPE html>"));
        QCOMPARE(Css(view), QString::fromStdString(ModernSample::Rules(design)));
        QVERIFY(!w->btnSamplePage->Enabled());
    }

    // A page file dropped on the view is shown as Open Page shows it; anything else dropped
    // there is refused and the view stays on its page.
    void droppedOnTheView() {
        const QString page = File("dropped.htm"), xhtml = File("Upper.XHTML");
        const QString text = File("notes.txt");
        const struct Case {
            const char* what;
            QList<QUrl> urls;
            bool taken;
            QString shown; // the own page afterwards
        } cases[] = {
            {"a page", {QUrl::fromLocalFile(page)}, true, page},
            {"xhtml in capitals", {QUrl::fromLocalFile(xhtml)}, true, xhtml},
            {"a text file", {QUrl::fromLocalFile(text)}, false, xhtml},
            {"two pages", {QUrl::fromLocalFile(page), QUrl::fromLocalFile(xhtml)}, false, xhtml},
            {"a web address", {QUrl("http://example.invalid/page.html")}, false, xhtml},
        };
        for (const Case& c : cases) {
            QVERIFY2(DragAndDrop(view, c.urls) == c.taken, c.what);
            QVERIFY2(w->OwnPage() == c.shown, c.what);
            QVERIFY2(Page(view) == c.shown, c.what);
        }
        QVERIFY(dialogs.messageAsks.empty());

        // A page gone before it is dropped: said, and the view keeps what it shows.
        const QString gone = dir.filePath("gone.html");
        QVERIFY(DragAndDrop(view, {QUrl::fromLocalFile(gone)}));
        QCOMPARE(dialogs.messageAsks.size(), 1u);
        QCOMPARE(dialogs.messageAsks[0].text, QString("The page %1 cannot be read.").arg(gone));
        QCOMPARE(w->OwnPage(), xhtml);
    }
};

QTEST_MAIN(TestModernStylePage)
#include "test_modernStylePage.moc"
