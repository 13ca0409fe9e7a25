#include "document/frmimmain.h"

#include "document/caretposition.h"
#include "document/editcommands.h"
#include "document/editimagemap.h"
#include "document/findbar.h"
#include "document/frmmapoptions.h"
#include "document/gotolinebar.h"
#include "document/mainwindowdocument.h"
#include "document/panelines.h"
#include "document/previewprint.h"
#include "document/recentdocuments.h"
#include "document/savedurllist.h"
#include "document/taginsertion.h"
#include "document/tagtree.h"
#include "document/unsavedwork.h"
#include "editor/frmimagemap.h"
#include "editor/frmjsoptions.h"
#include "links/frmimlink.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/capslockindicator.h"
#include "platform/filedrops.h"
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
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSessionManager>
#include <QTabWidget>
#include <QTimer>

#include <array>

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

// The skeleton in today's HTML, with the page's language (the user's, else English) and
// the encoding the document is saved in; the caret goes to the empty line of its body.
QString modernSkeleton(AnsiText::Encoding encoding, int *caretOffset)
{
    QString language = QLocale().bcp47Name();
    if (language.isEmpty() || language == u"C")
        language = QStringLiteral("en");
    const QString charset = encoding == AnsiText::Encoding::Windows1252
            ? QStringLiteral("windows-1252")
            : QStringLiteral("utf-8");
    const QString head = QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"%1\">\r\n<head>\r\n"
                                        "<meta charset=\"%2\">\r\n<title>Your Title</title>\r\n"
                                        "</head>\r\n<body>\r\n")
                                 .arg(language, charset);
    *caretOffset = int(head.size());
    return head + QStringLiteral("\r\n</body>\r\n</html>");
}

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
    // Both sizes on any screen: the desktop picks the one its task bar or switcher shows.
    // (On a scaled screen QIcon has taken the "@2x" file already.)
    QIcon icon(QStringLiteral(":/icons/kelvra.png"));
    if (!icon.availableSizes().contains(QSize(128, 128)))
        icon.addFile(QStringLiteral(":/icons/kelvra@2x.png"));
    setWindowIcon(icon);
    setFont(windowFont());

    ui.setupUi(this);
    documentPane = DocumentPane(ui.MapsText1);
    // Panel 3 reads "New Document" from here on.
    doc = new MainWindowDocument(map, documentPane, ui.statusPanels.at(2), this);
    capsLock = new CapsLockIndicator(ui.statusPanels.at(4), this);
    editCommands = new EditCommands(documentPane, this);
    editCommands->routeShortcuts(ui.MapsText1);
    editCommands->routeShortcuts(ui.txtCTags);
    // File > Open Recent opens as a file dropped on the window does.
    recent = new RecentDocuments(
            ui.mnuOpenRecent,
            [this](const QString &path) {
                if (!doc->isBusy())
                    doc->openFile(path);
            },
            this);
    doc->onFileUsed([this](const QString &path) { recent->add(path); });
    lines = new PaneLines(ui.MapsText1->document(), this);
    caretPosition = new CaretPosition(ui.MapsText1, *lines, ui.StatusBar1Position);
    finder = new FindBar(documentPane, ui.centralArea);
    goToLine = new GoToLineBar(ui.MapsText1, *lines, ui.centralArea);
    for (QWidget *bar : {static_cast<QWidget *>(finder), static_cast<QWidget *>(goToLine)})
        bar->installEventFilter(this);
    tagInsertion = new TagInsertion(ui.TreeView1, ui.lblQTagsO, ui.lblQTagsC, documentPane,
                                    editCommands, this);
    savedUrls = new SavedUrlList(map, ui.txtCTags, ui.ListView1, this);
    // Watched after the tag insertion's filter, so files dropped on the pane reach this
    // one first.
    fileDrops = new FileDrops(this, [this](const QStringList &paths) { openFiles(paths); });
    fileDrops->watch(this);
    fileDrops->watch(ui.MapsText1->viewport());
    for (QLabel *logo : {ui.Picture1, ui.Picture2})
        logo->installEventFilter(this);
    ui.MapsText1->installEventFilter(this);
    connectCommands();
    Form_Load();
}

frmIMmain::~frmIMmain() = default;

void frmIMmain::Form_Load()
{
    map.enterProgramFolder();
    // The design size: the document pane's right and bottom edges as laid out.
    using Ui = MainWindowUi;
    resize(Ui::pixels(Ui::PaneLeft + Ui::PaneWidth + 135),
           Ui::pixels(Ui::PaneTop + Ui::PaneHeight + Ui::StatusBarHeight)
                   + menuBar()->sizeHint().height());
    centreOnScreen(this);
    BuildTagTree(ui.TreeView1);
    savedUrls->load();
}

void frmIMmain::connectCommands()
{
    // Each command is one action, its menu item and its toolbar button alike (the toolbar
    // shows the menu's actions). Every command but Redo is always enabled; Redo is while
    // the pane has an edit to redo.
    const auto command = [](QAction *action, auto receiver, auto method) {
        connect(action, &QAction::triggered, receiver, method);
    };

    command(ui.mnuNew, doc, &MainWindowDocument::NewDocument);
    command(ui.mnuOpen, doc, &MainWindowDocument::OpenDocument);
    command(ui.mnuSave, doc, &MainWindowDocument::SaveDocument);
    command(ui.mnuSaveAs, doc, &MainWindowDocument::saveAs);
    command(ui.mnuPrint, this, [this] { PreviewPrint::PrintDocument(documentCopy(), this); });
    command(ui.mnuExit, this, &QWidget::close);

    command(ui.mnuUndo, editCommands, &EditCommands::UndoEdit);
    command(ui.mnuRedo, editCommands, &EditCommands::RedoEdit);
    connect(ui.MapsText1, &QPlainTextEdit::redoAvailable, ui.mnuRedo, &QAction::setEnabled);
    command(ui.mnuCut, editCommands, &EditCommands::CutText);
    command(ui.mnuCopy, editCommands, &EditCommands::CopyText);
    command(ui.mnuPaste, editCommands, &EditCommands::PasteText);
    command(ui.mnuDelete, editCommands, &EditCommands::deleteSelection);
    command(ui.mnuSelectAll, editCommands, &EditCommands::selectAll);
    command(ui.mnuFont, editCommands, &EditCommands::chooseFont);
    command(ui.mnuUpperCase, editCommands, &EditCommands::upperCase);
    command(ui.mnuLowerCase, editCommands, &EditCommands::lowerCase);
    command(ui.mnuProperCase, editCommands, &EditCommands::properCase);
    command(ui.mnuFind, finder, &FindBar::openFind);
    command(ui.mnuFindNext, finder, &FindBar::findNext);
    command(ui.mnuFindPrevious, finder, &FindBar::findPrevious);
    command(ui.mnuReplace, finder, &FindBar::openReplace);
    command(ui.mnuGoToLine, goToLine, &GoToLineBar::openBar);

    command(ui.mnuImageMaps, this, &frmIMmain::OpenImageMapEditor);
    command(ui.mnuEditMap, this, &frmIMmain::EditImageMap);
    command(ui.mnuCustomHTML, this, &frmIMmain::InsertHTMLSkeleton);

    command(ui.mnuPreferences, this, &frmIMmain::openPreferences);
    command(ui.mnuPreview, this, [this] { PreviewPrint::PreviewDocument(documentCopy(), this); });

    command(ui.mnuContents, this, &frmIMmain::ShowHelpContents);
    command(ui.mnuSearch, this, &frmIMmain::showHelpSearch);
    command(ui.mnuHomePage, this, &frmIMmain::openHomePage);
    command(ui.mnuAbout, this, &frmIMmain::showAbout);

    connect(ui.btnAdd, &QPushButton::clicked, savedUrls, &SavedUrlList::add);
    connect(ui.btnDelete, &QPushButton::clicked, savedUrls, &SavedUrlList::remove);
    connect(ui.btnSave, &QPushButton::clicked, savedUrls, &SavedUrlList::save);

    // The session manager asks before the session ends; the answer must come before this
    // handler returns. Without leave to ask, the document is left as it is.
    connect(
            qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &manager) {
                if (!doc->modified() || !manager.allowsInteraction())
                    return;
                const bool proceed = doc->maybeSave();
                manager.release();
                if (!proceed)
                    manager.cancel();
            },
            Qt::DirectConnection);
}

QAction *frmIMmain::toolbarButton(int index) const
{
    if (index < 1 || index > ui.toolbarButtons.size())
        return nullptr;
    return ui.toolbarButtons.at(index - 1);
}

QLabel *frmIMmain::statusPanel(int index) const
{
    if (index < 1 || index > ui.statusPanels.size())
        return nullptr;
    return ui.statusPanels.at(index - 1);
}

QString frmIMmain::documentName() const
{
    return doc->name();
}

Bool16 frmIMmain::docModified() const
{
    return doc->modified();
}

QString frmIMmain::documentText() const
{
    return doc->text();
}

PreviewPrint::DocumentCopy frmIMmain::documentCopy() const
{
    return {doc->text(), doc->name(), doc->format(), map.programFolder()};
}

void frmIMmain::insertGeneratedText(const QString &text)
{
    documentPane.setSelText(text);
}

bool frmIMmain::replaceGeneratedText(int begin, const QString &was, const QString &text)
{
    return EditImageMap::replaceBlock(documentPane, begin, was, text);
}

void frmIMmain::EditImageMap()
{
    EditImageMap::run(this, map, documentPane, documentFolder(), this);
    imageMapEditor = frmImageMap::openWindow();
}

QString frmIMmain::documentFolder() const
{
    return doc->isNew() ? QString() : QFileInfo(doc->name()).absolutePath();
}

void frmIMmain::OpenImageMapEditor()
{
    platform().setMousePointer(vbHourglass);
    imageMapEditor = frmImageMap::LoadImageMap(this, map, this);
}

void frmIMmain::openFiles(const QStringList &paths)
{
    // A drop still arrives while a large document opens or saves; it is not taken then,
    // as no other command is.
    if (doc->isBusy())
        return;
    const FileDrops::Choice choice = FileDrops::choose(paths);
    if (!choice.document.isEmpty())
        doc->openFile(choice.document);
    if (!choice.picture.isEmpty()) {
        OpenImageMapEditor();
        if (imageMapEditor)
            imageMapEditor->openPicture(choice.picture);
    }
}

void frmIMmain::InsertHTMLSkeleton()
{
    // The editor's Modern HTML box chooses the skeleton as it chooses the map's markup.
    if (imageMapEditor && imageMapEditor->modernHtml()) {
        const int start = documentPane.selStart();
        int caretOffset = 0;
        documentPane.setSelText(modernSkeleton(doc->format().encoding, &caretOffset));
        documentPane.setSelStart(start + caretOffset);
        return;
    }
    documentPane.setSelText(HtmlSkeleton);
    documentPane.setSelStart(SkeletonCaret);
}

void frmIMmain::openPreferences()
{
    platform().setMousePointer(vbHourglass);
    preferences = frmMapOptions::LoadMapOptions(this, ui.MapsText1);
}

void frmIMmain::ShowHelpContents()
{
    map.enterProgramFolder();
    platform().showHelp(this, {AppInfo::helpFile(), HelpCommand::Contents, 0});
}

void frmIMmain::showHelpSearch()
{
    map.enterProgramFolder();
    platform().showHelp(this, {AppInfo::helpFile(), HelpCommand::Search, 0});
}

void frmIMmain::openHomePage()
{
    const int result
            = platform().shellExecute(this, QStringLiteral("Open"), AppInfo::homePageAddress());
    if (result <= 32)
        ShowShellError(result, this, platform().lastShellFailure());
}

void frmIMmain::showAbout()
{
    const QString version = AppInfo::version();
    if (!platform().showAbout(this, AppInfo::title() + QStringLiteral(" V") + version)) {
        platform().messageBox(this, AppInfo::title() + QStringLiteral(", V") + version,
                              vbOKOnly + vbInformation, QStringLiteral("About"));
    }
}

void frmIMmain::closeEvent(QCloseEvent *event)
{
    if (!doc->maybeSave()) {
        event->ignore();
        return;
    }
    // The image map editor's close reads it: the map goes without a question.
    map.setCloseProceed(True);
    closeOtherWindows();
    event->accept();
}

void frmIMmain::offerUnsavedWork()
{
    UnsavedWork::offer(this, *doc);
}

void frmIMmain::setSplashWindow(QWidget *window)
{
    splash = window;
}

void frmIMmain::closeOtherWindows()
{
    // All taken before the first one closes; the editor's modal dialogs are its children.
    const std::array<QPointer<QWidget>, 5> order {
            imageMapEditor.data(), preferences.data(),
            imageMapEditor ? imageMapEditor->findChild<frmIMLink *>() : nullptr,
            imageMapEditor ? imageMapEditor->findChild<frmJSOptions *>() : nullptr, splash};
    for (const QPointer<QWidget> &window : order) {
        if (window)
            window->close();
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
    const int innerWidth = MainWindowUi::twips(width());
    // The bars at the bottom take their height from the window's.
    const int innerHeight = MainWindowUi::twips(height() - ui.centralArea->y() - placeBottomBars());

    // A value the controls cannot take is skipped, the other rules still apply.
    const int frameWidth = innerWidth - 140;
    if (frameWidth >= 0)
        ui.Frame1->resize(MainWindowUi::pixels(frameWidth), ui.Frame1->height());

    const int paneTop = MainWindowUi::twips(ui.MapsText1->y());
    if (paneTop + 200 < innerHeight) {
        const int height = innerHeight - paneTop - 240;
        if (height >= 0)
            ui.MapsText1->resize(ui.MapsText1->width(), MainWindowUi::pixels(height));
    }
    const int sideWidth = MainWindowUi::twips(ui.SSTab1->width());
    if (sideWidth + 220 < innerWidth) {
        const int width = innerWidth - sideWidth - 240;
        if (width >= 0)
            ui.MapsText1->resize(MainWindowUi::pixels(width), ui.MapsText1->height());
    }
    const int paneHeight = MainWindowUi::twips(ui.MapsText1->height());
    if (paneHeight > 1150)
        ui.SSTab1->resize(ui.SSTab1->width(), MainWindowUi::pixels(paneHeight));
}

int frmIMmain::placeBottomBars()
{
    int taken = 0;
    for (QWidget *bar : {static_cast<QWidget *>(finder), static_cast<QWidget *>(goToLine)}) {
        if (bar->isHidden())
            continue;
        const int height = bar->sizeHint().height();
        taken += height;
        bar->setGeometry(0, ui.centralArea->height() - taken, ui.centralArea->width(), height);
    }
    return taken;
}

void frmIMmain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        platform().setMousePointer(vbDefault);
        capsLock->refresh();
        // Asked after the activation is through, not in the middle of it.
        QTimer::singleShot(0, doc, &MainWindowDocument::checkDisk);
    }
}

bool frmIMmain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == finder || watched == goToLine) {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShowToParent || type == QEvent::HideToParent
            || type == QEvent::LayoutRequest)
            applyResizeRules();
        return false;
    }
    if ((watched == ui.Picture1 || watched == ui.Picture2)
        && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *logo = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && logo->rect().contains(mouse->position().toPoint()))
            openHomePage();
        return false;
    }
    if (watched == ui.MapsText1 && event->type() == QEvent::KeyPress) {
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
