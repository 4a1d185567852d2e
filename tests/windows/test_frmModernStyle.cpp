// The modern-style window without a working engine: its controls write the design's style, it
// follows the design, shows the contrast figures, says why there is no view, and still copies.
#include "BrowserArea.h"
#include "BrowserEngineLoader.h"
#include "Modal.h"
#include "ModernSample.h"
#include "QFileBytes.h"
#include "ScriptedDialogs.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmExport.h"
#include "frmModernStyle.h"
#include "quillmere/modern.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace quillmere;

namespace {
void Press(btn* b) {
    QTest::mousePress(b, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(b, Qt::LeftButton, {}, {10, 10});
}

// Chooses an entry of a drop-down list as the keyboard does, which raises its activated signal.
void Choose(QComboBox* list, int index) {
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(WindowLook::ToColorValue(a), WindowLook::ToColorValue(b));
}
} // namespace

class TestFrmModernStyle : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    ScrollbarDesign design;
    std::unique_ptr<frmModernStyle> w;

private slots:
    void initTestCase() { BrowserEngineLoader::SetModuleFile(QStringLiteral(FAKE_ENGINE)); }

    void init() {
        dialogs = ScriptedDialogs{};
        design = ScrollbarDesign{};
        modModified::DesignChanged = false;
        w = std::make_unique<frmModernStyle>(design, dialogs);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void cleanup() { w.reset(); }

    void anEngineThatCannotRunIsOneLineAndTheRestWorks() {
        QTRY_VERIFY(!w->view->Line().isEmpty());
        QCOMPARE(w->view->Line(),
                 QStringLiteral("The browser engine cannot run here: it found no OpenGL to draw "
                                "with."));
        QVERIFY(!w->Browser());
        QCOMPARE(w->size(), QSize(640, 452));
        // No page of the user's own either, and no dialog asks for one.
        QVERIFY(!w->btnOpenPage->Enabled());
        QVERIFY(!w->btnSamplePage->Enabled());
        Press(w->btnCopy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(GenerateModernCSSCode(design)));
        QVERIFY(dialogs.fileAsks.empty());
    }

    // Copy gives the design's sheet alone, in the form asked for, never the sample page's rules
    // for its dark box; Export opens on the form last copied, and writes it.
    void theSheetTakenAwayIsTheDesignsInTheFormAsked() {
        ModernStyle style;
        style.darkTrack = 0x302B2B;
        design.SetStyle(style);
        w->Design_Change();
        QTRY_VERIFY(w->ShownRules().contains(QLatin1String("#dark")));
        QTemporaryDir dir;
        const struct Case {
            const char* what;
            btn* copy;
            std::string sheet;
            ExportType type;
        } cases[] = {
            {"plain", w->btnCopy, GenerateModernCSSCode(design), ExportType::ModernStyleSheet},
            {"variables", w->btnCopyVariables, GenerateModernCSSWithVariables(design),
             ExportType::ModernVariablesSheet},
            {"plain again", w->btnCopy, GenerateModernCSSCode(design),
             ExportType::ModernStyleSheet},
        };
        for (const Case& c : cases) {
            Press(c.copy);
            const QString copied = QGuiApplication::clipboard()->text();
            QVERIFY2(copied == QString::fromStdString(c.sheet), c.what);
            QVERIFY2(!copied.contains(QLatin1String("#dark")), c.what);
            const QString name = dir.filePath(QLatin1String(c.what));
            dialogs.fileAnswers = {name};
            ExportType offered{};
            const auto watch = WhenModal<frmExport>([&](frmExport& window) {
                offered = window.SelectedType();
                Press(window.btnSaveAs);
                Press(window.btnExport);
            });
            Press(w->btnExport);
            QVERIFY2(offered == c.type, c.what);
            QCOMPARE(Slurp(name + ".css"), c.sheet);
        }
    }

    // Each control changes one field of the design's style, marks the design changed and gives
    // the view the new rules.
    void eachControlWritesTheStyle() {
        struct Case {
            const char* what;
            std::function<void()> act;
            std::function<bool(const ModernStyle&)> check;
            const char* rule; // a line the view's rules must now hold
        };
        const Case cases[] = {
            // Said in the classic look, so that the flat look keeps them.
            {"states",
             [&] {
                 QTest::mouseClick(w->chkStates, Qt::LeftButton, {}, {6, 9});
             },
             [](const ModernStyle& s) { return s.states == true; },
             "::-webkit-scrollbar-thumb:hover,"},
            {"flat look", [&] { Choose(w->cboLook, 1); },
             [](const ModernStyle& s) { return s.look == ScrollbarLook::Flat; },
             "/* Chrome, Edge and Safari: the flat look */"},
            {"thin", [&] { Choose(w->cboWidth, 1); },
             [](const ModernStyle& s) { return s.width == ScrollbarWidth::Thin; }, "  width: 8px;"},
            {"pixels start at the width shown", [&] { Choose(w->cboWidth, 2); },
             [](const ModernStyle& s) {
                 return s.width == ScrollbarWidth::Pixels && s.pixels == kThinWidthPixels;
             },
             "  width: 8px;"},
            {"a number of pixels", [&] { w->spnWidth->setValue(12); },
             [](const ModernStyle& s) { return s.pixels == 12; }, "  width: 12px;"},
            {"radius", [&] { w->spnRadius->setValue(9); },
             [](const ModernStyle& s) { return s.radius == 9; }, "  border-radius: 11px;"},
            {"gutter kept", [&] { Choose(w->cboGutter, 1); },
             [](const ModernStyle& s) { return s.gutter == ScrollbarGutter::Stable; },
             "  scrollbar-gutter: stable;"},
            {"gutter on both edges", [&] { Choose(w->cboGutter, 2); },
             [](const ModernStyle& s) { return s.gutter == ScrollbarGutter::BothEdges; },
             "  scrollbar-gutter: stable both-edges;"},
            {"arrows",
             [&] {
                 QTest::mouseClick(w->chkArrows, Qt::LeftButton, {}, {6, 9});
             },
             [](const ModernStyle& s) { return s.arrows; },
             "::-webkit-scrollbar-button:vertical:decrement {"},
            {"a picked hover colour",
             [&] {
                 dialogs.colorAnswers.push_back(QColor(0x12, 0x34, 0x56));
                 Press(w->btnHover);
             },
             [](const ModernStyle& s) { return s.hover == 0x563412u; },
             "  background-color: #123456;"},
            {"derived again", [&] { Press(w->btnHoverDerive); },
             [](const ModernStyle& s) { return !s.hover; }, "::-webkit-scrollbar-thumb:active {"},
            {"dark variant",
             [&] {
                 QTest::mouseClick(w->chkDark, Qt::LeftButton, {}, {6, 9});
             },
             [](const ModernStyle& s) { return s.darkTrack.has_value() && !s.dark; },
             "#dark::-webkit-scrollbar-thumb {"},
            {"a picked dark colour",
             [&] {
                 dialogs.colorAnswers.push_back(QColor(0x20, 0x30, 0x40));
                 Press(w->btnDark);
             },
             [](const ModernStyle& s) { return s.darkTrack == 0x403020u; },
             "@media (prefers-color-scheme: dark) {"},
            {"a picked dark thumb",
             [&] {
                 dialogs.colorAnswers.push_back(QColor(0xA0, 0xB0, 0xC0));
                 Press(w->btnDarkThumb);
             },
             [](const ModernStyle& s) {
                 return s.darkThumb == 0xC0B0A0u && s.darkTrack == 0x403020u;
             },
             "  background-color: #A0B0C0;"},
            {"the dark thumb derived again", [&] { Press(w->btnDarkThumbDerive); },
             [](const ModernStyle& s) { return !s.darkThumb && s.darkTrack == 0x403020u; },
             "#dark::-webkit-scrollbar-thumb {"},
        };
        for (const Case& c : cases) {
            modModified::DesignChanged = false;
            QSignalSpy shown(w.get(), &frmModernStyle::RulesShown);
            c.act();
            QVERIFY2(c.check(design.Style()), c.what);
            QVERIFY2(modModified::DesignChanged, c.what);
            // Thin and 8 pixels give the same sheet: the view is not given it again.
            const bool same = c.what == std::string_view("pixels start at the width shown");
            QVERIFY2(shown.count() == (same ? 0 : 1), c.what);
            QVERIFY2(w->ShownRules().contains(QLatin1String(c.rule)), c.what);
            QCOMPARE(w->ShownRules(), QString::fromStdString(ModernSample::Rules(design)));
        }
        // The dark thumb is picked starting from the one derived from the track.
        const ColorValue derived = ContrastStep(0x403020, true);
        QCOMPARE(dialogs.colorAsks.back().initial, WindowLook::ToQColor(derived));
        QCOMPARE(w->picDarkThumb->accessibleDescription(),
                 QLatin1Char('#') + QString::fromStdString(ColorToHtml(derived)));
        // A colour dialog that is cancelled changes nothing.
        const ModernStyle before = design.Style();
        modModified::DesignChanged = false;
        Press(w->btnPressed);
        QCOMPARE(design.Style(), before);
        QVERIFY(!modModified::DesignChanged);
    }

    // The owner's changes reach the view once per turn of the event loop, and the controls
    // show a style that changed there (a loaded file).
    void followsTheDesignOnce() {
        QSignalSpy shown(w.get(), &frmModernStyle::RulesShown);
        design.SetPartColor(ScrollbarPart::Face, 0x0080FF);
        ModernStyle style;
        style.look = ScrollbarLook::Flat;
        style.width = ScrollbarWidth::Pixels;
        style.pixels = 8;
        style.dark = 0x302B2B;
        design.SetStyle(style);
        for (int i = 0; i < 3; ++i)
            w->Design_Change();
        QCOMPARE(shown.count(), 0);
        QTRY_COMPARE(shown.count(), 1);
        QVERIFY(w->ShownRules().contains(QLatin1String("background-color: #FF8000;")));
        QCOMPARE(w->cboLook->currentIndex(), 1);
        QCOMPARE(w->cboWidth->currentIndex(), 2);
        QCOMPARE(w->spnWidth->value(), 8);
        QVERIFY(w->chkDark->isChecked());
        QVERIFY(w->spnRadius->isEnabled());
        // Showing the design is not a change of it.
        QVERIFY(!modModified::DesignChanged);
    }

    void contrastFiguresFlagWhatIsBelowThreeToOne() {
        // The starting grey: thumb C0C0C0 on track E0E0E0 is 1.3:1, black arrows on the
        // face 11.5:1.
        QCOMPARE(w->lblContrast[0][0]->text(), QStringLiteral("1.3:1 !"));
        QCOMPARE(w->lblContrast[0][0]->accessibleDescription(), QStringLiteral("below 3:1"));
        QCOMPARE(w->lblContrast[1][0]->text(), QStringLiteral("11.5:1"));
        QCOMPARE(w->lblContrast[0][1]->text(), QStringLiteral("-"));
        design.SetPartColor(ScrollbarPart::Face, 0x404040);
        ModernStyle style;
        style.look = ScrollbarLook::Flat; // no arrows, so no arrow figure
        style.dark = 0x302B2B;
        design.SetStyle(style);
        w->Design_Change();
        QTRY_COMPARE(w->lblContrast[0][0]->text(), QStringLiteral("7.8:1"));
        QCOMPARE(w->lblContrast[1][0]->text(), QStringLiteral("-"));
        const double dark = ModernContrast(*DarkVariant(design)).thumbOnTrack;
        QVERIFY(w->lblContrast[0][1]->text().startsWith(
            QString::number(std::floor(dark * 10) / 10, 'f', 1)));
    }

    // Unsaid, the states follow the look: Flat turns them on, Classic off; once said, they stay
    // as said whatever the look.
    void theStatesFollowTheLookUntilSaid() {
        const auto hover = [&] {
            return w->ShownRules().contains(QLatin1String("::-webkit-scrollbar-thumb:hover"));
        };
        QVERIFY(!w->chkStates->isChecked());
        Choose(w->cboLook, 1);
        QVERIFY(!design.Style().states.has_value());
        QVERIFY(w->chkStates->isChecked());
        QVERIFY(w->btnHover->Enabled());
        QVERIFY(hover());
        Choose(w->cboLook, 0);
        QVERIFY(!w->chkStates->isChecked());
        QVERIFY(!hover());
        Choose(w->cboLook, 1);
        QTest::mouseClick(w->chkStates, Qt::LeftButton, {}, {6, 9});
        QCOMPARE(design.Style().states, std::optional<bool>(false));
        Choose(w->cboLook, 0);
        Choose(w->cboLook, 1);
        QVERIFY(!w->chkStates->isChecked());
        QVERIFY(!hover());
    }

    // The dark thumb on its track is measured like the light one, and flagged in the warning ink
    // under 3:1.
    void theDarkThumbsContrastIsFlagged() {
        ModernStyle style;
        style.darkTrack = 0x302B2B;
        design.SetStyle(style);
        w->Design_Change();
        QTRY_VERIFY(!w->lblContrast[0][1]->text().endsWith(QLatin1String("!")));
        QCOMPARE(w->lblContrast[0][1]->palette().color(QPalette::WindowText), WindowLook::kInk);
        style.darkThumb = 0x403B3B; // a shade off the track
        design.SetStyle(style);
        w->Design_Change();
        QTRY_VERIFY(w->lblContrast[0][1]->text().endsWith(QLatin1String(":1 !")));
        QCOMPARE(w->lblContrast[0][1]->accessibleDescription(), QStringLiteral("below 3:1"));
        const double ratio = ContrastRatio(0x403B3B, 0x302B2B);
        QVERIFY(w->lblContrast[0][1]->text().startsWith(
            QString::number(std::floor(ratio * 10) / 10, 'f', 1)));
        QCOMPARE(w->lblContrast[0][1]->palette().color(QPalette::WindowText),
                 QColor(0xA0, 0x00, 0x00));
    }

    // The classic look greys out radius, arrows and the state colours: every greyed caption
    // still reads against what it stands on.
    void greyedCaptionsStayLegible() {
        int greyed = 0;
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (control->isEnabled() || !control->isVisible())
                continue;
            ++greyed;
            const QPalette& p = control->palette();
            const QColor ground = p.color(QPalette::Disabled, control->backgroundRole());
            const QColor ink = p.color(QPalette::Disabled, control->foregroundRole());
            const QColor text = p.color(QPalette::Disabled, QPalette::Text);
            const QColor box = p.color(QPalette::Disabled, QPalette::Base);
            QVERIFY2(Contrast(ink, WindowLook::kWindowBackground) >= 4.5 &&
                         Contrast(text, box) >= 4.5,
                     qPrintable(control->objectName() + control->accessibleName() + ": " +
                                ink.name() + " on " + ground.name()));
        }
        QVERIFY(greyed >= 5);
        // Drawn, not just set: the greyed arrows caption has ink darker than the classic grey.
        const QImage shot = w->chkArrows->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 20; x < shot.width(); ++x)
                dark += Contrast(shot.pixelColor(x, y), WindowLook::kWindowBackground) >= 3.0;
        QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    }

    // Grown, the window gives the view all it gains; the style's column keeps to the right edge
    // and the commands to the bottom. It never gets smaller than it was designed.
    void growingGivesTheViewTheRoom() {
        const QRect view = w->view->geometry();
        QCOMPARE(view, QRect(16, 16, 360, 344));
        w->resize(900, 600);
        QTRY_COMPARE(w->width(), 900);
        QCOMPARE(w->view->geometry(), QRect(16, 16, 360 + 260, 344 + 148));
        QCOMPARE(w->fraStyle->geometry().topLeft(), QPoint(392 + 260, 0));
        QCOMPARE(w->btnClose->geometry(), QRect(514 + 260, 416 + 148, 110, 25));
        QCOMPARE(w->btnCopy->geometry().topLeft(), QPoint(16, 416 + 148));
        QCOMPARE(w->btnOpenPage->geometry().topLeft(), QPoint(16, 368 + 148));
        QVERIFY(w->view->View()->geometry() == QRect(QPoint(0, 0), w->view->size()));
        QCOMPARE(w->minimumSize(), QSize(640, 452));
    }
};

QTEST_MAIN(TestFrmModernStyle)
#include "test_frmModernStyle.moc"
