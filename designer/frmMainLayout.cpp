// Where every control of the designer window sits: positions and sizes in pixels of the client
// area below the menu bar.
#include "frmMain.h"

#include "ScrollbarMockup.h"
#include "WindowLook.h"
#include "btn.h"
#include "pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <qdrawutil.h>

using quillmere::kPartCount;

namespace {
constexpr QColor kLabelBlue{0x00, 0x00, 0xFF};
// The desktop's greyed text nearly vanishes on the window's blue; this grey still reads as
// disabled and keeps a contrast of 3.4:1 against it.
constexpr QColor kDisabledLabel{0x5E, 0x5E, 0x5E};

QLabel* MakeLabel(const QString& text, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledLabel);
    label->setPalette(pal);
    return label;
}

btn* MakeButton(const QString& caption, QWidget* parent, QRect geometry) {
    auto* b = new btn(caption, parent);
    b->setGeometry(geometry);
    // The window's commands run on MouseDown, so an access key must raise MouseDown too.
    b->SetAccessKeyRunsMouseDown(true);
    return b;
}
} // namespace

void frmMain::CreateControls() {
    // The client area grows with the window; the toolbar and the status bar follow its width
    // (Form_Resize), every other control keeps its place.
    client = new QWidget(this);
    WindowLook::SetWindowBackground(client);
    client->setFont(WindowLook::DialogFont(8));
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    CreateToolbar();
    CreateStatusBar();

    Shape2 = new QFrame(client);
    Shape2->setGeometry(8, 43, 194, 449);
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(1);
    Frame1 = new ScrollbarMockup(client);
    Frame1->setGeometry(8, 44, 192, 447);
    picQMX = new QLabel(client);
    picQMX->setGeometry(8, 44, 192, 447);
    // The panel's picture is drawn when base mode first shows it, not at start-up.
    picQMX->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picQMX->hide();

    CreatePartRows();
    CreateBaseGroup();

    btnLoad = MakeButton(QStringLiteral("&Load Scrollbar Design"), client, {208, 416, 170, 27});
    btnSave = MakeButton(QStringLiteral("&Save Scrollbar Design"), client, {400, 416, 170, 27});
    btnShowPreviewWindow =
        MakeButton(QStringLiteral("Show &Preview Window "), client, {208, 456, 170, 27});
    // Alt+P belongs to the Preview menu; the button's own access key would start nothing.
    btnShowPreviewWindow->SetAccessKeyEnabled(false);
    btnGenerateCode = MakeButton(QStringLiteral("&Generate Code"), client, {400, 456, 170, 27});
    // The window watches its text boxes: a file dragged over one is the window's to load
    // (TextBoxDrag), and a menu shortcut wins over the box's own key (eventFilter).
    for (QLineEdit* box : txtHTML)
        box->installEventFilter(this);
    txtHTMLBase->installEventFilter(this);
    // Docked bars stay in front when the window is made smaller than its controls.
    Tool->raise();
    StatusBar->raise();
}

void frmMain::CreatePartRows() {
    const QFont bold = WindowLook::DialogFont(8, true);
    for (int i = 0; i < kPartCount; ++i) {
        const int y = 40 * i;
        const int labelWidth = i == 5 ? 108 : 97;
        const int labelX = i == 6 ? 207 : 208;
        const auto part = quillmere::kAllParts[i];
        scpart[i] = MakeLabel(QString::fromUtf8(quillmere::LabelCaption(part).data()), client,
                              {labelX, 50 + y, labelWidth, 17});
        scpart[i]->setFont(bold);
        WindowLook::SetTextColor(scpart[i], kLabelBlue);
        lblHex[i] = MakeLabel(QStringLiteral("#"), client, {317, 50 + y, 7, 13});
        txtHTML[i] = WindowLook::MakeTextBox(client, {328, 48 + y, 65, 19});
        btnSelectColor[i] =
            MakeButton(QStringLiteral("Select Color"), client, {400, 48 + y, 80, 20});
        btnCaptureColor[i] = MakeButton(QStringLiteral("Capture Color"), client,
                                        {i == 6 ? 487 : 488, 48 + y, 80, 20});
    }
}

void frmMain::CreateBaseGroup() {
    Frame2 = WindowLook::MakeGroupFrame(client, {203, 328, 369, 65});
    Frame2->setTitle(QString());

    chkBaseColor = new QCheckBox(Frame2);
    chkBaseColor->setGeometry(5, 29, 14, 14);
    chkBaseColor->setToolTip(QStringLiteral("Keep Transparent"));
    chkBaseColor->setAutoFillBackground(true);
    QPalette pal = chkBaseColor->palette();
    pal.setColor(QPalette::Window, WindowLook::kTextBoxBackground);
    // Its box and tick as on the classic desktop, whatever the desktop's palette.
    pal.setColor(QPalette::Base, Qt::white);
    WindowLook::SetFixedInk(pal);
    chkBaseColor->setPalette(pal);

    lblBaseColor = MakeLabel(QStringLiteral("Just Set Base Color"), Frame2, {24, 16, 53, 41});
    lblBaseColor->setFont(WindowLook::DialogFont(8, true));
    lblBaseColor->setWordWrap(true);
    WindowLook::SetTextColor(lblBaseColor, kLabelBlue);

    picColor = new QLabel(Frame2);
    picColor->setGeometry(80, 18, 33, 33);
    picColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picColor->setAutoFillBackground(true);
    picColor->hide();

    lblHexBase = MakeLabel(QStringLiteral("#"), Frame2, {117, 25, 7, 13});
    txtHTMLBase = WindowLook::MakeTextBox(Frame2, {128, 24, 65, 19});
    btnSelectBaseColor = MakeButton(QStringLiteral("Select Color"), Frame2, {200, 24, 80, 20});
    btnCaptureBaseColor = MakeButton(QStringLiteral("Capture Color"), Frame2, {287, 24, 80, 20});
}

void frmMain::Form_Resize() {
    Tool->setGeometry(0, 0, client->width(), 40);
    StatusBar->setGeometry(0, client->height() - 19, client->width(), 19);
}

void frmMain::CreateMenus() {
    auto add = [](QMenu* menu, const QString& caption, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(key);
        return action;
    };
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileNew = add(mnuFile, QStringLiteral("&New Scrollbar Design"), Qt::CTRL | Qt::Key_N);
    mnuFileOpen = add(mnuFile, QStringLiteral("&Load Scrollbar Design"), Qt::CTRL | Qt::Key_L);
    mnuFile->addSeparator(); // mnuFileLine01
    mnuFileSave = add(mnuFile, QStringLiteral("&Save Scrollbar Design"), Qt::CTRL | Qt::Key_S);
    mnuFileExport = add(mnuFile, QStringLiteral("&Export Scrollbar Design"), Qt::CTRL | Qt::Key_E);
    mnuFile->addSeparator();
    mnuFileImport =
        add(mnuFile, QStringLiteral("&Import Style Sheet or Page..."), Qt::CTRL | Qt::Key_I);
    mnuFile->addSeparator(); // mnuFileLine02
    mnuFileGenerateCode = add(mnuFile, QStringLiteral("&Generate Code"), Qt::CTRL | Qt::Key_G);
    mnuFile->addSeparator(); // mnuFileLine03
    mnuFileExit = add(mnuFile, QStringLiteral("E&xit"), Qt::CTRL | Qt::Key_Q);

    mnuPreview = menuBar()->addMenu(QStringLiteral("&Preview"));
    mnuPreviewWindow =
        add(mnuPreview, QStringLiteral("Show &Preview Window"), Qt::CTRL | Qt::Key_P);
    mnuPreviewInBrowser = mnuPreview->addMenu(QStringLiteral("Preview In Browser"));
    mnuPreviewInDefaultBrowser = add(mnuPreviewInBrowser, QStringLiteral("&Default Browser"));
    mnuPreviewInInternetExplorer = add(mnuPreviewInBrowser, QStringLiteral("Internet Explorer"));
    // After the commands that were there before it, so that their keyboard paths stay the same.
    mnuPreviewModernStyle =
        add(mnuPreview, QStringLiteral("&Modern Style..."), Qt::CTRL | Qt::Key_M);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpContents = add(mnuHelp, QStringLiteral("&Contents"), Qt::Key_F1);
    mnuHelpIndex = add(mnuHelp, QStringLiteral("&Index"));
    mnuHelpSearch = add(mnuHelp, QStringLiteral("&Search"));
    mnuHelp->addSeparator(); // mnuHelpLine01
    mnuHelpVisit = add(mnuHelp, QStringLiteral("Visit Our Internet &Website"));
    mnuHelp->addSeparator(); // mnuHelpLine02
    mnuHelpAbout = add(mnuHelp, QStringLiteral("&About Quillmere..."));
}

void frmMain::CreateToolbar() {
    Tool = new QToolBar(client);
    Tool->setGeometry(0, 0, 575, 40);
    Tool->setIconSize(QSize(32, 32));
    Tool->setMovable(false);
    Tool->setFloatable(false);
    for (const ToolbarCommand& command : ToolbarCommands()) {
        const QString key = QString::fromLatin1(command.key);
        QAction* action = command.tip ? Tool->addAction(pictures::ToolbarIcon(key),
                                                        QString::fromLatin1(command.tip))
                                      : Tool->addSeparator();
        action->setData(key);
        if (command.tip)
            connect(action, &QAction::triggered, this, [this, key] { Tool_ButtonClick(key); });
    }
}

// The toolbar in its order: each button's picture key, tip and the menu handler it shares.
std::span<const frmMain::ToolbarCommand> frmMain::ToolbarCommands() {
    static constexpr ToolbarCommand commands[] = {
        {"new", "New Scrollbar Design", &frmMain::mnuFileNew_Click},
        {"load", "Load Scrollbar Design", &frmMain::mnuFileOpen_Click},
        {"save", "Save Scrollbar Design", &frmMain::mnuFileSave_Click},
        {"export", "Export Scrollbar Design", &frmMain::mnuFileExport_Click},
        {"generate", "Generate Code", &frmMain::mnuFileGenerateCode_Click},
        {"ph01", nullptr, nullptr},
        {"show", "Show Preview Window", &frmMain::mnuPreviewWindow_Click},
        {"default", "Preview In Default Browser", &frmMain::mnuPreviewInDefaultBrowser_Click},
        {"explorer", "Preview In Internet Explorer", &frmMain::mnuPreviewInInternetExplorer_Click},
        {"ph02", nullptr, nullptr},
        {"visit", "Visit Our Internet Website", &frmMain::mnuHelpVisit_Click},
        {"about", "About Quillmere", &frmMain::mnuHelpAbout_Click},
        {"ph03", nullptr, nullptr},
        {"exit", "Exit Quillmere", &frmMain::mnuFileExit_Click},
    };
    return commands;
}

void frmMain::CreateStatusBar() {
    StatusBar = new QWidget(client);
    StatusBar->setGeometry(0, 495, 575, 19);
    auto* row = new QHBoxLayout(StatusBar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    const QString notice = QStringLiteral("Quillmere 1.00 by Tarnwell - www.quillmere.example");
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar);
        StatusPanel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row->addWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    StatusPanel[0]->setText(notice);
    StatusPanel[0]->setToolTip(notice);
    for (int i = 1; i < 3; ++i) {
        StatusPanel[i]->setFixedWidth(16 + 6);
        StatusPanel[i]->setAlignment(Qt::AlignCenter);
    }
}
