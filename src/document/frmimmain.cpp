#include "document/frmimmain.h"

#include "document/editcommands.h"
#include "document/frmmapoptions.h"
#include "document/mainwindowdocument.h"
#include "document/previewprint.h"
#include "document/savedurllist.h"
#include "document/taginsertion.h"
#include "document/tagtree.h"
#include "editor/frmimagemap.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/capslockindicator.h"
#include "platform/platform.h"
#include "platform/shellopen.h"
#include "platform/windowplacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSessionManager>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

using namespace Toolkit;

static void initWindowIcon()
{
    Q_INIT_RESOURCE(kelvra);
}

namespace {

// The skeleton of Custom HTML and where its caret goes.
const QString HtmlSkeleton = QStringLiteral("<HTML>\r\n"
                                            "<HEAD>\r\n"
                                            "<TITLE>Your Title</TITLE>\r\n"
                                            "</HEAD>\r\n"
                                            "<BODY>\r\n\r\n"
                                            "</BODY>\r\n"
                                            "</HTML>");
constexpr int SkeletonCaret = 60;

// The windows the main window unloads when it closes, in this order.
constexpr const char *UnloadOrder[]
        = {"frmImageMap", "frmMapOptions", "frmIMLink", "frmJSOptions", "frmSplash"};

QFont windowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    if (QFontInfo(font).family().compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) != 0) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(8.25);
    }
    return font;
}

} // namespace

frmIMmain::frmIMmain(ImgMap &map, QWidget *parent)
    : QMainWindow(parent)
    , map(map)
    , documentPane(nullptr)
{
    setObjectName(QStringLiteral("frmIMmain"));
    initWindowIcon();
    setWindowIcon(QIcon(QStringLiteral(":/icons/kelvra.png")));
    setFont(windowFont());

    setupControls(this);
    documentPane = DocumentPane(MapsText1);
    doc = new MainWindowDocument(map, documentPane, statusPanels.at(2), this);
    capsLock = new CapsLockIndicator(statusPanels.at(4), this);
    editCommands = new EditCommands(documentPane, this);
    editCommands->routeShortcuts(MapsText1);
    editCommands->routeShortcuts(txtCTags);
    tagInsertion
            = new TagInsertion(TreeView1, lblQTagsO, lblQTagsC, documentPane, editCommands, this);
    savedUrls = new SavedUrlList(map, txtCTags, ListView1, this);
    for (QLabel *logo : {Picture1, Picture2})
        logo->installEventFilter(this);
    MapsText1->installEventFilter(this);
    connectCommands();
    Form_Load();
}

frmIMmain::~frmIMmain() = default;

void frmIMmain::Form_Load()
{
    map.enterProgramFolder();
    // The design size: the document pane's right and bottom edges as laid out.
    resize(pixels(PaneLeft + PaneWidth + 135),
           pixels(PaneTop + PaneHeight + StatusBarHeight) + menuBar()->sizeHint().height());
    centreOnScreen(this);
    statusPanels.at(2)->setText(MainWindowDocument::NewDocumentName);
    LoadSidePanes();
}

void frmIMmain::LoadSidePanes()
{
    BuildTagTree(TreeView1);
    savedUrls->load();
}

void frmIMmain::connectCommands()
{
    connect(mnuNew, &QAction::triggered, this, &frmIMmain::NewDocument);
    connect(mnuOpen, &QAction::triggered, this, &frmIMmain::OpenDocument);
    connect(mnuSave, &QAction::triggered, this, &frmIMmain::SaveDocument);
    connect(mnuSaveAs, &QAction::triggered, this, &frmIMmain::SaveAs);
    connect(mnuPrint, &QAction::triggered, this, &frmIMmain::PrintDocument);
    connect(mnuExit, &QAction::triggered, this, &frmIMmain::close);

    connect(mnuUndo, &QAction::triggered, this, &frmIMmain::UndoEdit);
    connect(mnuCut, &QAction::triggered, this, &frmIMmain::CutText);
    connect(mnuCopy, &QAction::triggered, this, &frmIMmain::CopyText);
    connect(mnuPaste, &QAction::triggered, this, &frmIMmain::PasteText);
    connect(mnuDelete, &QAction::triggered, this, &frmIMmain::DeleteSelection);
    connect(mnuSelectAll, &QAction::triggered, this, &frmIMmain::SelectAllText);
    connect(mnuFont, &QAction::triggered, this, &frmIMmain::ChooseFont);
    connect(mnuUpperCase, &QAction::triggered, this, &frmIMmain::UpperCaseText);
    connect(mnuLowerCase, &QAction::triggered, this, &frmIMmain::LowerCaseText);
    connect(mnuProperCase, &QAction::triggered, this, &frmIMmain::ProperCaseText);

    connect(mnuImageMaps, &QAction::triggered, this, &frmIMmain::OpenImageMapEditor);
    connect(mnuCustomHTML, &QAction::triggered, this, &frmIMmain::InsertHTMLSkeleton);

    connect(mnuPreferences, &QAction::triggered, this, &frmIMmain::OpenPreferences);
    connect(mnuPreview, &QAction::triggered, this, &frmIMmain::PreviewDocument);

    connect(mnuContents, &QAction::triggered, this, &frmIMmain::ShowHelpContents);
    connect(mnuSearch, &QAction::triggered, this, &frmIMmain::ShowHelpSearch);
    connect(mnuHomePage, &QAction::triggered, this, &frmIMmain::OpenHomePage);
    connect(mnuAbout, &QAction::triggered, this, &frmIMmain::ShowAbout);

    for (int index = 1; index <= ToolbarButtonCount; ++index) {
        if (!isToolbarSeparator(index)) {
            connect(toolbarButtons.at(index - 1), &QAction::triggered, this,
                    [this, index] { Toolbar1_ButtonClick(index); });
        }
    }

    connect(btnAdd, &QPushButton::clicked, this, &frmIMmain::btnAdd_Click);
    connect(btnDelete, &QPushButton::clicked, this, &frmIMmain::btnDelete_Click);
    connect(btnSave, &QPushButton::clicked, this, &frmIMmain::btnSave_Click);

    // The session manager asks before the session ends; the answer must come before this
    // handler returns. Without leave to ask, the document is left as it is.
    connect(
            qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) {
                if (!doc->modified() || !manager.allowsInteraction())
                    return;
                const bool proceed = QueryUnload();
                manager.release();
                if (!proceed)
                    manager.cancel();
            },
            Qt::DirectConnection);
}

QAction *frmIMmain::toolbarButton(int index) const
{
    if (index < 1 || index > toolbarButtons.size())
        return nullptr;
    return toolbarButtons.at(index - 1);
}

QLabel *frmIMmain::statusPanel(int index) const
{
    if (index < 1 || index > statusPanels.size())
        return nullptr;
    return statusPanels.at(index - 1);
}

QString frmIMmain::documentName() const
{
    return doc->name();
}

Bool16 frmIMmain::docModified() const
{
    return doc->modified();
}

const DocumentFile::Format &frmIMmain::documentFormat() const
{
    return doc->format();
}

QString frmIMmain::documentText() const
{
    return doc->text();
}

void frmIMmain::insertGeneratedText(const QString &text)
{
    documentPane.setSelText(text);
}

QString frmIMmain::documentFolder() const
{
    return doc->isNew() ? QString() : QFileInfo(doc->name()).absolutePath();
}

void frmIMmain::NewDocument()
{
    doc->NewDocument();
}

void frmIMmain::OpenDocument()
{
    doc->OpenDocument();
}

void frmIMmain::SaveDocument()
{
    doc->SaveDocument();
}

void frmIMmain::SaveAs()
{
    doc->SaveAs();
}

bool frmIMmain::SaveFile(const QString &fileName)
{
    return doc->SaveFile(fileName);
}

void frmIMmain::PromptSaveChanges()
{
    doc->PromptSaveChanges();
}

void frmIMmain::OpenImageMapEditor()
{
    platform().setMousePointer(vbHourglass);
    frmImageMap::LoadImageMap(this, map, this);
}

void frmIMmain::InsertHTMLSkeleton()
{
    documentPane.setSelText(HtmlSkeleton);
    documentPane.setSelStart(SkeletonCaret);
}

void frmIMmain::ShowHelpContents()
{
    map.enterProgramFolder();
    platform().showHelp(this, {AppInfo::helpFile(), HelpCommand::Contents, 0});
}

void frmIMmain::ShowHelpSearch()
{
    map.enterProgramFolder();
    platform().showHelp(this, {AppInfo::helpFile(), HelpCommand::Search, 0});
}

void frmIMmain::OpenHomePage()
{
    const int result
            = platform().shellExecute(this, QStringLiteral("Open"), AppInfo::homePageAddress());
    if (result <= 32)
        ShowShellError(result, this);
}

void frmIMmain::ShowAbout()
{
    const QString version = AppInfo::version();
    if (!platform().showAbout(this, AppInfo::title() + QStringLiteral(" V") + version)) {
        platform().messageBox(this, AppInfo::title() + QStringLiteral(", V") + version,
                              vbOKOnly + vbInformation, QStringLiteral("About"));
    }
}

void frmIMmain::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 2:
        NewDocument();
        break;
    case 3:
        OpenDocument();
        break;
    case 4:
        SaveDocument();
        break;
    case 6:
        PrintDocument();
        break;
    case 8:
        CutText();
        break;
    case 9:
        CopyText();
        break;
    case 10:
        PasteText();
        break;
    case 11:
        UndoEdit();
        break;
    case 13:
        InsertHTMLSkeleton();
        break;
    case 15:
        OpenImageMapEditor();
        break;
    case 17:
        PreviewDocument();
        break;
    case 19:
        ShowHelpContents();
        break;
    case 21:
        close();
        break;
    default:
        break;
    }
}

// Preview and print.
void frmIMmain::PrintDocument()
{
    PreviewPrint::PrintDocument(
            {documentText(), documentName(), documentFormat(), map.ProgramFolder}, this);
}
void frmIMmain::PreviewDocument()
{
    PreviewPrint::PreviewDocument(
            {documentText(), documentName(), documentFormat(), map.ProgramFolder}, this);
}

// The edit commands.
void frmIMmain::UndoEdit()
{
    editCommands->UndoEdit();
}
void frmIMmain::CutText()
{
    editCommands->CutText();
}
void frmIMmain::CopyText()
{
    editCommands->CopyText();
}
void frmIMmain::PasteText()
{
    editCommands->PasteText();
}
void frmIMmain::DeleteSelection()
{
    editCommands->Delete();
}
void frmIMmain::SelectAllText()
{
    editCommands->SelectAll();
}
void frmIMmain::ChooseFont()
{
    editCommands->Font();
}
void frmIMmain::UpperCaseText()
{
    editCommands->UpperCase();
}
void frmIMmain::LowerCaseText()
{
    editCommands->LowerCase();
}
void frmIMmain::ProperCaseText()
{
    editCommands->ProperCase();
}

// The Preferences dialog.
void frmIMmain::OpenPreferences()
{
    platform().setMousePointer(vbHourglass);
    frmMapOptions::LoadMapOptions(this, MapsText1);
}

// The saved URL list.
void frmIMmain::btnAdd_Click()
{
    savedUrls->add();
}
void frmIMmain::btnDelete_Click()
{
    savedUrls->remove();
}
void frmIMmain::btnSave_Click()
{
    savedUrls->save();
}

bool frmIMmain::QueryUnload()
{
    map.CloseProceed = True;
    if (doc->modified())
        doc->PromptSaveChanges();
    return map.CloseProceed != False;
}

void frmIMmain::closeEvent(QCloseEvent *event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    unloadWindows();
    event->accept();
}

void frmIMmain::unloadWindows()
{
    for (const char *className : UnloadOrder) {
        QList<QPointer<QWidget>> windows;
        const auto collect = [&](QWidget *widget) {
            if (widget != this && widget->inherits(className) && !windows.contains(widget))
                windows.append(widget);
        };
        for (QWidget *child : findChildren<QWidget *>())
            collect(child);
        for (QWidget *topLevel : QApplication::topLevelWidgets())
            collect(topLevel);
        for (const QPointer<QWidget> &window : std::as_const(windows)) {
            if (window)
                window->close();
        }
    }
}

void frmIMmain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    applyResizeRules();
}

void frmIMmain::applyResizeRules()
{
    if (isMinimized())
        return;
    // The inner size: the window below its menu bar, status bar included. The layout
    // places the menu bar and the central area first, also before the first show.
    if (layout())
        layout()->activate();
    const int innerWidth = twips(width());
    const int innerHeight = twips(height() - centralArea->y());

    // A value the controls cannot take is skipped, the other rules still apply.
    const int frameWidth = innerWidth - 140;
    if (frameWidth >= 0)
        Frame1->resize(pixels(frameWidth), Frame1->height());

    const int paneTop = twips(MapsText1->y());
    if (paneTop + 200 < innerHeight) {
        const int height = innerHeight - paneTop - 240;
        if (height >= 0)
            MapsText1->resize(MapsText1->width(), pixels(height));
    }
    const int sideWidth = twips(SSTab1->width());
    if (sideWidth + 220 < innerWidth) {
        const int width = innerWidth - sideWidth - 240;
        if (width >= 0)
            MapsText1->resize(pixels(width), MapsText1->height());
    }
    const int paneHeight = twips(MapsText1->height());
    if (paneHeight > 1150)
        SSTab1->resize(SSTab1->width(), pixels(paneHeight));
}

void frmIMmain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        platform().setMousePointer(vbDefault);
        capsLock->refresh();
    }
}

bool frmIMmain::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Picture1 || watched == Picture2)
        && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *logo = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && logo->rect().contains(mouse->position().toPoint()))
            OpenHomePage();
        return false;
    }
    if (watched == MapsText1 && event->type() == QEvent::KeyPress) {
        // Shift+Enter would put a line separator inside a line, which a plain text file
        // cannot keep apart from a line break: every Enter ends the line.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() != Qt::NoModifier) {
            documentPane.setSelText(QStringLiteral("\r\n"));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
