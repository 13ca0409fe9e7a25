#pragma once

#include "document/documentpane.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <optional>

class EditCommands;
class QDrag;
class QLabel;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

// Puts the tag tree's texts into the document. A click on a leaf shows its drag texts
// in the quick-tag labels; a label pressed with any button is dragged onto the document
// pane, where it replaces the selection; a double click on a leaf wraps the selection
// in the leaf's tag. Only the quick-tag labels can be dropped on the pane: every other
// drop there is refused.
class TagInsertion : public QObject
{
    Q_OBJECT

public:
    // Kelvra's own drag format: the caption of a quick-tag label, as UTF-8.
    static inline const QString QuickTagMimeType = QStringLiteral("application/x-kelvra-quicktag");

    // opening, closing: lblQTagsO and lblQTagsC. The labels show their captions as plain
    // text. Parent: the main window.
    TagInsertion(QTreeWidget *tree, QLabel *opening, QLabel *closing, const DocumentPane &pane,
                 EditCommands *commands, QObject *parent);

    // The data a dragged label carries.
    static QMimeData *quickTagMimeData(const QString &caption);
    // The caption carried by drag data, or nothing when the data is not a quick tag.
    static std::optional<QString> quickTagCaption(const QMimeData *data);

    // The drag images: outside the document pane and over it.
    static QPixmap outsideImage();
    static QPixmap overDocumentImage();

signals:
    // A label with a caption has started a drag.
    void quickTagDragStarted(const QString &caption);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nodeClicked(QTreeWidgetItem *node);
    void treeMouseReleased();
    void nodeDoubleClicked();
    void startDrag(QLabel *label);
    bool paneDragEvent(QEvent *event);
    void showOverDocument(bool over);
    void setCaptions(const QString &opening, const QString &closing);

    QTreeWidget *tree;
    QLabel *openingLabel;
    QLabel *closingLabel;
    DocumentPane pane;
    EditCommands *commands;
    // The viewports the filter watches, kept from the start: events reach the filter
    // while the window closes, when the tree and the pane may be half destroyed and must
    // not be asked for their viewports.
    QPointer<QWidget> treeViewport;
    QPointer<QWidget> paneViewport;
    QPointer<QDrag> activeDrag;
};
