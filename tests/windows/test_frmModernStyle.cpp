// The modern-style window without a working engine: its controls write the design's style, it
// follows the design, shows the contrast figures, says why there is no view, and still copies.
#include "BrowserEngineLoader.h"
#include "ModernSample.h"
#include "ScriptedDialogs.h"
#include "btn.h"
#include "frmModernStyle.h"
#include "quillmere/modern.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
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
        QTRY_VERIFY(qobject_cast<QLabel*>(w->view));
        auto* line = qobject_cast<QLabel*>(w->view);
        QCOMPARE(line->text(),
                 QStringLiteral("The browser engine cannot run here: it found no OpenGL to draw "
                                "with."));
        QVERIFY(!w->Browser());
        QCOMPARE(w->size(), QSize(640, 380));
        Press(w->btnCopy);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(GenerateModernCSSCode(design)));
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
};

QTEST_MAIN(TestFrmModernStyle)
#include "test_frmModernStyle.moc"
