/*
 * Puts tag text into the document in two ways: a double click on a leaf of the tree wraps the
 * selection in the row's texts, and a drag from one of two labels replaces the selection with that
 * label's caption. A single click on the tree decides what the labels offer. Label presses, tree
 * releases and the pane's drag events all arrive through eventFilter(), and activeDrag links a
 * running drag to the cursor changes made over the pane.
 */
#include "document/taginsertion.h"

#include "document/editcommands.h"
#include "document/tagtable.h"
#include "document/tagtree.h"
#include "platform/dialogsupport.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>

// A free function at global scope, because Q_INIT_RESOURCE declares an external function and
// cannot be used inside a namespace. The call keeps the resources available when they are linked
// from a static library.
static void initTagResources()
{
    Q_INIT_RESOURCE(tags);
}

TagInsertion::TagInsertion(QTreeWidget *tree, QLabel *opening, QLabel *closing,
                           const DocumentPane &pane, EditCommands *commands, QObject *parent)
    : QObject(parent)
    , tree(tree)
    , openingLabel(opening)
    , closingLabel(closing)
    , pane(pane)
    , commands(commands)
    , treeViewport(tree->viewport())
    , paneViewport(pane.edit()->viewport())
{
    initTagResources();

    // Tag texts such as "<B>" are captions, not markup to render.
    for (QLabel *label : {openingLabel, closingLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
    }
    connect(tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { nodeClicked(node); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { nodeDoubleClicked(); });
    treeViewport->installEventFilter(this);

    // The pane's viewport receives the drag events; they are answered here so that the
    // pane's own drop handling never runs.
    paneViewport->setAcceptDrops(true);
    paneViewport->installEventFilter(this);
}

QMimeData *TagInsertion::quickTagMimeData(const QString &caption)
{
    auto *data = new QMimeData;
    data->setData(QuickTagMimeType, caption.toUtf8());
    return data;
}

// An empty optional means the data is no quick tag, which differs from a quick tag whose caption
// is empty.
std::optional<QString> TagInsertion::quickTagCaption(const QMimeData *data)
{
    if (!data || !data->hasFormat(QuickTagMimeType))
        return std::nullopt;
    return QString::fromUtf8(data->data(QuickTagMimeType));
}

QPixmap TagInsertion::outsideImage()
{
    initTagResources();
    return DialogSupport::sharpPicture(QStringLiteral(":/tags/dragoutside.png"), nullptr);
}

QPixmap TagInsertion::overDocumentImage()
{
    initTagResources();
    return DialogSupport::sharpPicture(QStringLiteral(":/tags/dragover.png"), nullptr);
}

void TagInsertion::setCaptions(const QString &opening, const QString &closing)
{
    openingLabel->setText(opening);
    closingLabel->setText(closing);
}

// A folder, or a leaf whose key has no row, empties both labels, and startDrag() refuses an empty
// caption.
void TagInsertion::nodeClicked(QTreeWidgetItem *node)
{
    const TagRow *row = TagTree::isLeaf(node) ? TagTable::find(TagTree::keyOf(node)) : nullptr;
    if (row)
        setCaptions(row->dragOpening, row->dragClosing);
    else
        setCaptions(QString(), QString());
}

// Covers releases that give no itemClicked, such as one on blank space while a folder is selected.
// A selected leaf keeps its captions.
void TagInsertion::treeMouseReleased()
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (!selected.isEmpty() && !TagTree::isLeaf(selected.constFirst()))
        setCaptions(QString(), QString());
}

void TagInsertion::nodeDoubleClicked()
{
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (selected.isEmpty() || !TagTree::isLeaf(selected.constFirst()))
        return;
    const TagRow *row = TagTable::find(TagTree::keyOf(selected.constFirst()));
    if (!row)
        return;

    // Read before the edits below move the selection, because the final caret position counts from
    // here.
    const int start = pane.selStart();
    // The selected text is cut, the opening text goes in its place, and the paste puts the cut
    // text back behind it.
    commands->CutText();
    pane.setSelText(row->before);
    commands->PasteText();
    if (!row->after)
        return;
    // A row with an after text must also have a caretOffset, which is dereferenced unchecked. With
    // start 10 and an offset of 3 the caret lands at 13.
    pane.setSelText(*row->after);
    pane.setSelStart(start + *row->caretOffset);
    pane.edit()->setFocus(Qt::OtherFocusReason);
}

void TagInsertion::startDrag(QLabel *label)
{
    const QString caption = label->text();
    if (caption.isEmpty() || activeDrag)
        return;
    auto *drag = new QDrag(label);
    drag->setMimeData(quickTagMimeData(caption));
    // No window but the document pane takes the drop, so elsewhere the drag shows the
    // ignore cursor: that is the outside image.
    drag->setDragCursor(outsideImage(), Qt::IgnoreAction);
    drag->setDragCursor(outsideImage(), Qt::CopyAction);
    // Set before exec(), which returns only when the drag has ended: meanwhile the pane's events
    // use it to switch the cursor, and a second drag is refused.
    activeDrag = drag;
    emit quickTagDragStarted(caption);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    // Qt releases the drag object itself once the drag is over.
    activeDrag = nullptr;
}

// Does nothing for a drag that did not start at one of the labels, since activeDrag is then null.
void TagInsertion::showOverDocument(bool over)
{
    if (activeDrag)
        activeDrag->setDragCursor(over ? overDocumentImage() : outsideImage(), Qt::CopyAction);
}

bool TagInsertion::paneDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (quickTagCaption(drag->mimeData())) {
            // The cursor changes on entry alone; moves inside the pane only renew the acceptance.
            if (event->type() == QEvent::DragEnter)
                showOverDocument(true);
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Refused drags are consumed as well, otherwise the pane would go on to judge them itself.
        return true;
    }
    case QEvent::DragLeave:
        showOverDocument(false);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        showOverDocument(false);
        const std::optional<QString> caption = quickTagCaption(drop->mimeData());
        if (!caption) {
            drop->ignore();
            return true;
        }
        // The text goes to the selection as it was, not to the drop point.
        pane.setSelText(*caption);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

bool TagInsertion::eventFilter(QObject *watched, QEvent *event)
{
    // Only pointers are compared here: the watched objects may be in their destructors.
    if (watched == paneViewport)
        return paneDragEvent(event) || QObject::eventFilter(watched, event);

    // A press of any mouse button starts the drag at once, with no minimum distance, and the label
    // never sees the press.
    if (event->type() == QEvent::MouseButtonPress
        && (watched == openingLabel || watched == closingLabel)) {
        startDrag(static_cast<QLabel *>(watched));
        return true;
    }
    // Not consumed: the tree still needs the release to produce its own click signals.
    if (event->type() == QEvent::MouseButtonRelease && watched == treeViewport)
        treeMouseReleased();
    return QObject::eventFilter(watched, event);
}
