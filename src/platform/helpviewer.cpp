/*
 * Shows help topics in one reusable window. A request to HelpViewer::show first settles which
 * window the help belongs to, then builds or keeps the window held in helpWindow and places it if
 * it is hidden. After that load and run are called in this order, since run works on what load has
 * read. HelpFile::read cuts the text into topics, and keywordIndex turns their keywords into the
 * map that the search page filters. Contents rows, links, search results and numbered requests
 * meet in showTopic, which finds a topic by its number.
 */
#include "platform/helpviewer.h"

#include "platform/windowplacement.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Kelvra's help file is UTF-8 text in topics. A line "@topic <number> <title>" starts a
// topic, "@keywords first; second" gives its search keywords, and every other line up to
// the next topic is the topic's HTML. Lines before the first topic are comments. Links
// between topics are written <a href="#1300">; the first topic is the contents page.

namespace {

// One topic as read. Links and requests name it by its number, which is independent of its place
// in the file; the contents list goes by that place instead.
struct HelpTopic
{
    int number = 0;
    QString title;
    QStringList keywords;
    QString html;
};

// The parsed help file. After read, either error is empty and there is at least one topic, or
// error says why there is nothing to show.
struct HelpFile
{
    QList<HelpTopic> topics;
    QString error; // why the file could not be read

    static HelpFile read(const QString &path)
    {
        // One pass over the lines, with current pointing at the topic being filled. It is null
        // until the first heading, which is how the lines before that are dropped.
        HelpFile help;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            help.error = file.errorString();
            return help;
        }
        // Text mode has already turned CR LF into LF, so splitting at LF leaves no stray CR at the
        // line ends.
        const QString content = QString::fromUtf8(file.readAll());
        HelpTopic *current = nullptr;
        for (const QString &line : content.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("@topic "))) {
                const QString heading = line.mid(7).trimmed();
                // "@topic 1300 Opening files" gives number 1300 and title "Opening files". Without
                // a space indexOf returns -1, left(-1) then yields the whole heading as the
                // number, and the title stays empty. A number that does not parse becomes 0.
                const qsizetype space = heading.indexOf(QLatin1Char(' '));
                HelpTopic topic;
                topic.number = heading.left(space).toInt();
                topic.title = space < 0 ? QString() : heading.mid(space + 1).trimmed();
                help.topics.append(topic);
                // Appending may move the list's storage, so the pointer is taken anew after each
                // append and is not used across one.
                current = &help.topics.last();
            } else if (current && line.startsWith(QLatin1String("@keywords "))) {
                // The keywords are separated by semicolons and trimmed; blank pieces, as after a
                // trailing semicolon, are skipped. A second keywords line in the same topic adds
                // to the first.
                for (const QString &keyword : line.mid(10).split(QLatin1Char(';'))) {
                    if (!keyword.trimmed().isEmpty())
                        current->keywords.append(keyword.trimmed());
                }
            } else if (current) {
                // The line break that split removed is put back, so words on neighbouring lines do
                // not run together in the HTML.
                current->html += line + QLatin1Char('\n');
            }
        }
        // A readable file without topics counts as an error too. HelpWindow::run relies on this
        // when it takes the first topic without checking for an empty list.
        if (help.topics.isEmpty() && help.error.isEmpty())
            help.error = QStringLiteral("The file holds no help topics.");
        return help;
    }

    // Searches in file order, so the first of two topics with the same number wins; null when
    // there is none. The pointer leads into topics and is valid only until that list is changed or
    // replaced.
    const HelpTopic *topic(int number) const
    {
        for (const HelpTopic &topic : topics) {
            if (topic.number == number)
                return &topic;
        }
        return nullptr;
    }

    // Every keyword (case-insensitively sorted) with the topics that carry it.
    QMap<QString, QList<int>> keywordIndex() const
    {
        QMap<QString, QList<int>> index;
        for (const HelpTopic &topic : topics) {
            // Lower-casing joins "File" and "file" into one entry, and filterKeywords lower-cases
            // the typed text to match. The numbers under a keyword stand in file order.
            for (const QString &keyword : topic.keywords)
                index[keyword.toLower()].append(topic.number);
        }
        return index;
    }
};

// The help window: contents and search pages on the left, the topic text on the right. Its rows
// and lookups depend on help, keywords and the contents list being refilled together, which load
// does.
class HelpWindow : public QWidget
{
public:
    // Qt::Window makes this a window of its own although it has a parent; the parent still owns it
    // and deletes it along with itself.
    explicit HelpWindow(QWidget *parent)
        : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setWindowTitle(QStringLiteral("Kelvra Help"));
        resize(760, 520);

        tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("helpTabs"));

        lstContents = new QListWidget;
        lstContents->setObjectName(QStringLiteral("lstContents"));
        tabs->addTab(lstContents, QStringLiteral("Contents"));

        auto *search = new QWidget;
        txtKeyword = new QLineEdit;
        txtKeyword->setObjectName(QStringLiteral("txtKeyword"));
        lstKeywords = new QListWidget;
        lstKeywords->setObjectName(QStringLiteral("lstKeywords"));
        lstTopicsFound = new QListWidget;
        lstTopicsFound->setObjectName(QStringLiteral("lstTopicsFound"));
        auto *cmdDisplay = new QPushButton(QStringLiteral("&Display"));
        cmdDisplay->setObjectName(QStringLiteral("cmdDisplay"));
        auto *searchLayout = new QVBoxLayout(search);
        searchLayout->addWidget(new QLabel(QStringLiteral("Type the first letters of the word:")));
        searchLayout->addWidget(txtKeyword);
        searchLayout->addWidget(lstKeywords, 2);
        searchLayout->addWidget(new QLabel(QStringLiteral("Topics found:")));
        searchLayout->addWidget(lstTopicsFound, 1);
        searchLayout->addWidget(cmdDisplay, 0, Qt::AlignRight);
        tabs->addTab(search, QStringLiteral("Search"));

        txtTopic = new QTextBrowser;
        txtTopic->setObjectName(QStringLiteral("txtTopic"));
        // The browser must not follow links itself: they are topic numbers, not documents it could
        // load. It still reports clicks through anchorClicked, handled below.
        txtTopic->setOpenLinks(false);

        auto *splitter = new QSplitter;
        splitter->addWidget(tabs);
        splitter->addWidget(txtTopic);
        // Only the topic pane has a stretch factor, so it takes the extra width when the window
        // grows.
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({240, 520});
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(splitter);

        // A row is an index into help.topics, because load adds one item per topic in the same
        // order. Row -1 means that no item is current.
        connect(lstContents, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row < help.topics.size())
                showTopic(help.topics.at(row).number);
        });
        connect(txtKeyword, &QLineEdit::textChanged, this, &HelpWindow::filterKeywords);
        connect(txtKeyword, &QLineEdit::returnPressed, this, &HelpWindow::displayFound);
        // Moving through the keywords refreshes the topics found, while Return, activating an item
        // or the Display button opens the topic selected there.
        connect(lstKeywords, &QListWidget::currentItemChanged, this, &HelpWindow::listTopicsFound);
        connect(lstKeywords, &QListWidget::itemActivated, this, &HelpWindow::displayFound);
        connect(lstTopicsFound, &QListWidget::itemActivated, this, &HelpWindow::displayFound);
        connect(cmdDisplay, &QPushButton::clicked, this, &HelpWindow::displayFound);
        connect(txtTopic, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            bool ok = false;
            // A link to "#1300" has the fragment "1300" and shows topic 1300. Links whose fragment
            // is not a number do nothing.
            const int number = url.fragment().toInt(&ok);
            if (ok)
                showTopic(number);
        });
    }

    // Replaces the topics, the keyword map and the contents rows together, so that no row or
    // keyword refers to a topic of the file read before. Must come before run.
    void load(const QString &path)
    {
        help = HelpFile::read(path);
        fileName = QFileInfo(path).fileName();
        keywords = help.keywordIndex();
        // Refilling the list can change its current row; with its signals blocked this does not
        // open a topic halfway through.
        const QSignalBlocker blocker(lstContents);
        lstContents->clear();
        for (const HelpTopic &topic : std::as_const(help.topics))
            lstContents->addItem(topic.title);
        // The text typed earlier stays in the search field, so its matches are worked out again
        // from the new keywords.
        filterKeywords(txtKeyword->text());
    }

    // Carries out a request on the loaded file. After a failed load each command ends in the error
    // text, and the switch below can count on at least one topic.
    void run(const HelpRequest &request)
    {
        if (!help.error.isEmpty()) {
            txtTopic->setPlainText(QStringLiteral("The help file %1 cannot be read: %2")
                                           .arg(fileName, help.error));
            return;
        }
        switch (request.command) {
        case HelpCommand::Contents:
            tabs->setCurrentIndex(0);
            showTopic(help.topics.constFirst().number);
            break;
        case HelpCommand::Search:
            tabs->setCurrentIndex(1);
            // Emptying the field emits textChanged if there was text in it, and filterKeywords
            // then lists all the keywords again.
            txtKeyword->clear();
            txtKeyword->setFocus();
            break;
        case HelpCommand::Topic:
            showTopic(request.topic);
            break;
        }
    }

private:
    // Shows a topic and marks its row in the contents. An unknown number, such as a link to a
    // missing topic, gives a message and leaves the contents selection as it was.
    void showTopic(int number)
    {
        const HelpTopic *topic = help.topic(number);
        if (!topic) {
            txtTopic->setPlainText(QStringLiteral("Topic %1 is not in the help file %2.")
                                           .arg(number)
                                           .arg(fileName));
            return;
        }
        // The title is plain text and is escaped, so that a "<" in it stays visible; the body is
        // HTML already and goes in as it is.
        txtTopic->setHtml(QStringLiteral("<h2>") + topic->title.toHtmlEscaped()
                          + QStringLiteral("</h2>") + topic->html);
        // Selecting the row would otherwise emit currentRowChanged and call showTopic a second
        // time.
        const QSignalBlocker blocker(lstContents);
        // The topic points into the list's contiguous storage, so its distance from the start is
        // its row: the third topic gives 2. constData keeps the list from detaching, which would
        // move the storage.
        lstContents->setCurrentRow(int(topic - help.topics.constData()));
    }

    // Keywords starting with the typed text; when none does, those containing it.
    void filterKeywords(const QString &typed)
    {
        // An empty key is a prefix of every keyword, so an empty field lists them all. With
        // "file", "find" and "profile", typing "fi" gives the first two, while "rof" starts none
        // and falls back to "profile".
        const QString key = typed.trimmed().toLower();
        QStringList matching;
        for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
            if (it.key().startsWith(key))
                matching.append(it.key());
        }
        if (matching.isEmpty()) {
            for (auto it = keywords.cbegin(); it != keywords.cend(); ++it) {
                if (it.key().contains(key))
                    matching.append(it.key());
            }
        }
        lstKeywords->clear();
        lstKeywords->addItems(matching);
        // Making the first row current runs listTopicsFound through currentItemChanged. With no
        // match there is no row to select, so the old topics are cleared here.
        if (lstKeywords->count() > 0)
            lstKeywords->setCurrentRow(0);
        else
            lstTopicsFound->clear();
    }

    // Fills the topics for the current keyword. Each item carries its topic number as user data,
    // because titles need not be unique.
    void listTopicsFound()
    {
        lstTopicsFound->clear();
        const QListWidgetItem *keyword = lstKeywords->currentItem();
        if (!keyword)
            return;
        for (const int number : keywords.value(keyword->text())) {
            if (const HelpTopic *topic = help.topic(number)) {
                auto *item = new QListWidgetItem(topic->title, lstTopicsFound);
                item->setData(Qt::UserRole, number);
            }
        }
        if (lstTopicsFound->count() > 0)
            lstTopicsFound->setCurrentRow(0);
    }

    // Does nothing while no topic is selected, for example when no keyword matched.
    void displayFound()
    {
        if (const QListWidgetItem *found = lstTopicsFound->currentItem())
            showTopic(found->data(Qt::UserRole).toInt());
    }

    QTabWidget *tabs = nullptr;
    QListWidget *lstContents = nullptr;
    QLineEdit *txtKeyword = nullptr;
    QListWidget *lstKeywords = nullptr;
    QListWidget *lstTopicsFound = nullptr;
    QTextBrowser *txtTopic = nullptr;
    // Replaced as a whole by load; pointers obtained from its topic method must not be kept beyond
    // that.
    HelpFile help;
    QMap<QString, QList<int>> keywords;
    QString fileName;
};

// The one help window. It becomes null by itself when the window is deleted, also when its owner
// takes it down.
QPointer<HelpWindow> helpWindow;

// The window Kelvra's help belongs to. While a modal dialog is open every other window is
// blocked, so help asked then belongs to that dialog, is usable beside it and closes with
// it. Otherwise it belongs to the top of the asking window's owners, so that it outlives
// an editor or dialog it was opened from.
QWidget *helpOwner(QWidget *parent)
{
    // The modal dialog comes before the asking window, whichever window that is.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *owner = parent ? parent->window() : nullptr;
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    return owner;
}

// What the window manager's frame adds around a window: the help window's own once it has
// been shown, else its owner's, which has the same frame.
QMargins frameOf(const QWidget *window, const QWidget *owner)
{
    for (const QWidget *framed : {window, owner}) {
        if (!framed || !framed->isVisible())
            continue;
        const QRect outer = framed->frameGeometry();
        const QRect inner = framed->geometry();
        // Equal rectangles mean that no frame is known for this window, so the next one is tried.
        // With the outer corner at (100, 100) and the inner one at (104, 128), the left margin is
        // 4 and the top margin 28.
        if (outer != inner) {
            return {inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom()};
        }
    }
    return {};
}

// Over the window it belongs to, or in the middle of the screen, and whole on that screen.
void placeHelpWindow(QWidget *window, const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = owner ? owner->frameGeometry() : screen->geometry();
    const QMargins frame = frameOf(window, owner);
    // Only the size matters at first; the position comes from centring on the owner's frame, or on
    // the screen when there is no owner.
    QRect geometry(QPoint(), window->size());
    geometry.moveCenter(area.center());
    const QRect fitted = fitOnScreen(geometry, frame, screen->availableGeometry());
    // A window's position is that of its frame.
    window->resize(fitted.size());
    // For contents at (300, 200) and a frame of 4 on the left and 28 on top, the window is moved
    // to (296, 172).
    window->move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace

void HelpViewer::show(QWidget *parent, const HelpRequest &request)
{
    QWidget *owner = helpOwner(parent);
    // A window under another owner is rebuilt rather than moved over. Deleting it also clears the
    // guarded pointer, so the next check creates the new one.
    if (helpWindow && helpWindow->parentWidget() != owner)
        delete helpWindow;
    if (!helpWindow)
        helpWindow = new HelpWindow(owner);
    // Placed only while hidden, so a further request leaves an open help window where the user has
    // put it.
    if (!helpWindow->isVisible())
        placeHelpWindow(helpWindow, owner);
    helpWindow->load(QFileInfo(request.file).absoluteFilePath());
    helpWindow->run(request);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}
