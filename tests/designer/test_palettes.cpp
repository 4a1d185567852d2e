// The windows under a desktop palette other than the default: a dark one and a high-contrast
// one. The windows keep their fixed blue and light-blue backgrounds, so every caption, label,
// text box and button caption on them must keep a dark ink that reads, measured on the pixels
// the windows draw (WCAG contrast of at least 4.5:1 between the ink and the text's background).
#include "FakeScreen.h"
#include "ScriptedDialogs.h"
#include "WindowLook.h"
#include "btn.h"
#include "frmCode.h"
#include "frmColorCapture.h"
#include "frmExport.h"
#include "frmMain.h"
#include "frmMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

using quillmere::modModified::DesignChanged;

namespace {

double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of text drawn in a rectangle of a screenshot: each row's background is its most
// common colour (the backgrounds here are flat or vertical gradients), and the text's contrast
// is that of its strongest ink pixel against the background of its row.
double TextContrast(const QImage& shot, const QRect& rect) {
    double best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        std::map<QRgb, int> counts;
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[shot.pixel(x, y) & 0xFFFFFF];
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                return a.second < b.second;
            })->first;
        for (const auto& [colour, n] : counts)
            best = std::max(best, Contrast(colour, background));
    }
    return best;
}

QPalette Dark() {
    // Colours of a common dark desktop scheme.
    QPalette p(QColor(0xEF, 0xF0, 0xF1), QColor(0x31, 0x36, 0x3B));
    p.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    p.setColor(QPalette::Text, QColor(0xEF, 0xF0, 0xF1));
    p.setColor(QPalette::ButtonText, QColor(0xEF, 0xF0, 0xF1));
    p.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x71, 0x75));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x71, 0x75));
    return p;
}

QPalette HighContrast() {
    QPalette p(Qt::white, Qt::black);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::green);
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::green);
    return p;
}

// Every enabled, visible piece of text in the window, by what it shows.
std::vector<std::pair<QString, QRect>> Texts(QWidget* window) {
    std::vector<std::pair<QString, QRect>> texts;
    const auto place = [window](QWidget* w, QRect r) {
        return QRect(w->mapTo(window, r.topLeft()), r.size());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty())
            texts.emplace_back(l->text(), place(l, l->contentsRect()));
        else if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty())
            texts.emplace_back(e->text(), place(e, e->rect().adjusted(2, 2, -2, -2)));
        else if (auto* b = qobject_cast<btn*>(w))
            texts.emplace_back(b->Caption(), place(b, b->rect().adjusted(5, 4, -6, -5)));
        else if (auto* c = qobject_cast<QComboBox*>(w))
            texts.emplace_back(c->currentText(), place(c, c->rect().adjusted(3, 3, -20, -3)));
    }
    return texts;
}

} // namespace

class TestPalettes : public QObject {
    Q_OBJECT
    ScriptedDialogs dialogs;
    QPalette original;
    // A window in front of the one checked, which is then drawn as an inactive window is: with
    // the palette's inactive colours.
    std::unique_ptr<QWidget> front;

    void Check(QWidget* window, int atLeast) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (front) {
            front->show();
            front->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(front.get()));
            QVERIFY(!window->isActiveWindow());
        }
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto texts = Texts(window);
        QVERIFY2(int(texts.size()) >= atLeast, qPrintable(QString::number(texts.size())));
        double weakest = 21.0;
        QString weakestText;
        for (const auto& [text, rect] : texts) {
            const double contrast = TextContrast(shot, rect);
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 \"%2\": contrast %3:1")
                                                     .arg(window->windowTitle(), text)
                                                     .arg(contrast, 0, 'f', 2)));
            if (contrast < weakest) {
                weakest = contrast;
                weakestText = text;
            }
        }
        qInfo("%s: %d texts, the weakest \"%s\" at %.2f:1", qPrintable(window->windowTitle()),
              int(texts.size()), qPrintable(weakestText), weakest);
    }

private slots:
    void initTestCase() { original = QApplication::palette(); }
    void cleanup() {
        front.reset();
        QApplication::setPalette(original);
        DesignChanged = false;
    }

    void everyTextReads_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("inactive");
        QTest::newRow("default") << original << false;
        QTest::newRow("dark") << Dark() << false;
        QTest::newRow("high contrast") << HighContrast() << false;
        QTest::newRow("dark, behind another window") << Dark() << true;
        QTest::newRow("high contrast, behind another window") << HighContrast() << true;
    }
    void everyTextReads() {
        QFETCH(QPalette, palette);
        QFETCH(bool, inactive);
        QApplication::setPalette(palette);
        if (inactive)
            front = std::make_unique<QWidget>();

        frmMain main(dialogs);
        // Seven rows of a label, "#", a text box and two buttons; four large buttons; the
        // status bar's notice.
        Check(&main, 7 * 5 + 4 + 1);
        // The fixed backgrounds stay whatever the palette.
        const QImage shot = main.grab().toImage();
        const QPoint blue = main.client->mapTo(&main, QPoint(300, 405));
        QCOMPARE(QColor(shot.pixel(blue)), WindowLook::kWindowBackground);
        const QPoint box = main.txtHTML[0]->mapTo(&main, QPoint(60, 3));
        QCOMPARE(QColor(shot.pixel(box)), WindowLook::kTextBoxBackground);
        // The base mode brings the base group's text box and buttons to life.
        main.chkBaseColor->click();
        Check(&main, 4 + 4 + 1);

        quillmere::ScrollbarDesign design;
        frmExport exportWindow(design, dialogs);
        Check(&exportWindow, 5);

        frmCode code;
        Check(&code, 3);

        FakeScreen screen;
        frmColorCapture capture(CaptureTarget::Face, screen);
        Check(&capture, 4);

        frmMessageBox box2;
        Check(&box2, 2);
    }

    // The check box keeps its white box and dark tick on its light-blue ground.
    void theBaseCheckBoxKeepsItsLook() {
        frmMain light(dialogs);
        light.show();
        QVERIFY(QTest::qWaitForWindowExposed(&light));
        light.chkBaseColor->setChecked(true);
        const QImage expected = light.chkBaseColor->grab().toImage();
        QApplication::setPalette(Dark());
        frmMain dark(dialogs);
        dark.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dark));
        dark.chkBaseColor->setChecked(true);
        QCOMPARE(dark.chkBaseColor->grab().toImage(), expected);
    }
};

QTEST_MAIN(TestPalettes)
#include "test_palettes.moc"
