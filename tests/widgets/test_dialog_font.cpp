// The dialog font's family is chosen by asking fontconfig which of the classic family and its
// stand-ins are installed, optionally on a thread started before the application object. Qt's
// own list of installed families, read afterwards, is the oracle: the choice must be the one that
// list gives, whichever way it was made and whatever fonts the configuration offers (each ctest
// run of this program is one way and one configuration).
#include "WindowLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

namespace {

// The first of the classic family and its stand-ins that Qt lists as installed, else the classic
// family itself, which fontconfig then matches as it can.
QString FamilyFromQtsList() {
    const QString wanted = QStringLiteral("MS Sans Serif");
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : QStringList{wanted} + QFont::substitutes(wanted))
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return wanted;
}

class TestDialogFont : public QObject {
    Q_OBJECT
private slots:
    void isTheFamilyQtsOwnListGives() {
        const QFont font = WindowLook::DialogFont(8.25, true);
        QCOMPARE(font.family(), FamilyFromQtsList());
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(font.bold());
        // Each run states what it expects of its fonts, so that an oracle that went wrong the
        // same way as the choice cannot pass unseen. Qt keeps substitutes in lower case, and
        // families match in any case.
        const QString expected = qEnvironmentVariable("QM_EXPECTED_DIALOG_FAMILY");
        if (!expected.isEmpty())
            QVERIFY2(font.family().compare(expected, Qt::CaseInsensitive) == 0,
                     qPrintable(font.family()));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QM_READ_FONTS_AHEAD"))
        WindowLook::StartReadingFontConfiguration();
    QApplication app(argc, argv);
    WindowLook::InstallFontSubstitutes();
    TestDialogFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialog_font.moc"
