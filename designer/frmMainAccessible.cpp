// What a screen reader says of the designer's controls that carry no words of their own: each
// colour text box is named by its row, and the pictures by what they show.
#include "frmMain.h"

#include "ScrollbarMockup.h"
#include "btn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// "Face Color:" is read as "Face Color".
QString RowName(int index) {
    QString caption =
        QString::fromUtf8(quillmere::LabelCaption(quillmere::kAllParts[index]).data());
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}
} // namespace

void frmMain::SetAccessibleNames() {
    for (int i = 0; i < quillmere::kPartCount; ++i) {
        const QString row = RowName(i);
        txtHTML[i]->setAccessibleName(row);
        txtHTML[i]->setAccessibleDescription(
            QStringLiteral("Six hexadecimal digits: red, green and blue"));
        // Seven buttons share each caption; the row tells them apart.
        btnSelectColor[i]->setAccessibleDescription(row);
        btnCaptureColor[i]->setAccessibleDescription(row);
    }
    chkBaseColor->setAccessibleName(QStringLiteral("Just Set Base Color"));
    chkBaseColor->setAccessibleDescription(
        QStringLiteral("One base colour from which the browser derives the seven parts"));
    txtHTMLBase->setAccessibleName(QStringLiteral("Base Color"));
    txtHTMLBase->setAccessibleDescription(txtHTML[0]->accessibleDescription());
    btnSelectBaseColor->setAccessibleDescription(QStringLiteral("Base Color"));
    btnCaptureBaseColor->setAccessibleDescription(QStringLiteral("Base Color"));
    picColor->setAccessibleName(QStringLiteral("Base color swatch"));
    Frame1->setAccessibleName(QStringLiteral("Scrollbar mock-up"));
    Frame1->setAccessibleDescription(
        QStringLiteral("The top of a scrollbar, enlarged, in the design's colours"));
    picQMX->setAccessibleName(QStringLiteral("Quillmere"));
    StatusPanel[1]->setAccessibleName(QStringLiteral("Status light"));
    StatusPanel[2]->setAccessibleName(QStringLiteral("Message light"));
}
