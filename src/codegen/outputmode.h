#pragma once

#include "codegen/blockreading.h"
#include "codegen/blockwriter.h"
#include "model/map.h"
#include "model/jsmode.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <optional>

// One box of the Link Properties dialog's mode frame, with its label, as plain data: the
// dialog builds its controls from it.
struct LinkField
{
    QString labelName; // the label's objectName ("Label6")
    QString label;
    QString boxName; // the text box's objectName ("txtDefaultImage")
    QString browseName; // a "..." button that chooses a picture for the box; empty: none
    QString required; // the message shown when the box is left empty
};

// What the Link Properties dialog shows and asks for in a mode.
struct LinkFields
{
    QString caption; // the dialog's title
    QString newLinkPrompt; // status panel 1 for a new link
    QString replacePrompt; // status panel 1 for a replacement
    QString frameName; // the mode's frame below the link; empty: none (the standard layout)
    QString frameTitle;
    QList<LinkField> fields; // the frame's boxes, top to bottom, checked in that order
    QString messageBox; // the box of the area's mouse-over datum
    QString defaultBox; // the box of the map-wide default; empty: the mode has none
    QString newLinkTitle; // the title of a new link's "enter the link" message; empty: Kelvra's
};

// The JavaScript Options dialog's option of a mode.
struct ModeOption
{
    QString caption;
    QString description;
    QString labelName; // the description label's objectName
};

// Where a block of a mode ends (classic or modern), counted from the end of its </MAP>:
// after its closing comment line (empty: right after </MAP>), then past lineBreaks line
// breaks.
struct BlockEnd
{
    QString closingLine;
    int lineBreaks = 0;
};

// One JavaScript output mode: its names in the dialogs and the area list, its classic and
// modern writers, and how the reader knows its blocks. The modes are listed in
// OutputModes (codegen/outputmodes.h); nothing else tells them apart. The shared parts of
// the blocks are the base class's protected helpers.
class OutputMode
{
public:
    virtual ~OutputMode() = default;

    virtual JSMode mode() const = 0;

    // The dialogs and the area list.
    virtual ModeOption option() const = 0;
    virtual LinkFields linkFields() const = 0;
    // The area list's column-5 header, and the header once a default has been entered
    // (none where the mode has no default).
    virtual QString listHeader() const = 0;
    virtual std::optional<QString> defaultHeader(const QString &defaultContent) const;

    // The name the scripts' comments give the mode ("Switching Images" in
    // "// Functions onMouseOver - Switching Images"); empty for a mode without a script.
    virtual QStringView scriptName() const = 0;
    // "// Functions onMouseOver - " and the script name: the line that tells the mode.
    QString functionsLine() const;

    // The classic block, as Insert writes it, and whether it carries a script (the
    // standard map of the status-bar messages has none: its handlers name the mode).
    virtual QString classicBlock(const Map &map) const = 0;
    virtual bool classicScript() const { return false; }
    // How the reader finds the end of the mode's blocks.
    virtual BlockEnd blockEnd() const { return {}; }

    // The modern block's pieces of the mode. The attribute that keeps an area's message
    // (empty: none); the area's alt text; the attributes an area carries for the mode;
    // the script's lines that attach the mode's effect to the areas; what follows the
    // map.
    virtual QStringView modernMessageAttribute() const { return {}; }
    virtual QString modernAlt(const MapArea &area) const;
    // The alt text a classic area is given where it has none of its own (the status-bar
    // message); empty where the mode gives none.
    virtual QString classicAlt(const MapArea &) const { return QString(); }
    virtual void appendModernAreaAttributes(MapGenerator::Block &block, const MapArea &area,
                                            const Map &map) const;
    // What the default area carries for the mode (the text area's default message, so the
    // default area shows it).
    virtual void appendModernDefaultAttributes(MapGenerator::Block &block, const Map &map) const;
    virtual QStringView modernDefaultAttribute() const { return {}; }
    virtual void appendModernEffect(MapGenerator::Block &block) const;
    virtual void appendModernEnding(MapGenerator::Block &block, const Map &map) const;
    // The reading partner of the message attribute: the message from the value as read
    // (line breaks still "&#10;") and the area's alt text.
    virtual QString modernMessage(const QString &written, const QString &alt) const;
    // Status-bar messages and tool tips are the areas' titles: the modern script shows
    // them in a box under the area for the keyboard.
    bool showsTitles() const { return modernMessageAttribute() == u"title"; }
    // A modern attribute value with its line breaks as references, so the block keeps
    // its lines.
    static QString attributeLines(const QString &text);

    // The handlers the classic block writes into the area (onmouseover, onmouseout): an
    // attribute of those names that the area keeps cannot go back beside them.
    QStringList classicHandlerNames(const MapArea &area) const;

    // The reader of the mode's blocks. A classic area's message from its handlers and the
    // block's script entries, with the attributes it takes; position counts the areas
    // taken from 1. A standard map (a classic block without a script, or a map Kelvra did
    // not write) has its areas read by each mode without a classic script, each into a
    // record of its own.
    virtual void readClassicArea(const BlockReading &block, const HtmlTokenizer::Token &tag,
                                 int position, ClassicAreaTexts &area) const;
    // Whether a standard map's area, as the mode read it, is the mode's: the map takes the
    // first mode of the registry that owns one of its areas, else the registry's first.
    // An area is the mode's where its reading gave it a message.
    virtual bool ownsHandlers(const ClassicAreaTexts &area) const;
    // Whether a modern block is the mode's, as its script and its areas tell: scriptMode
    // is the mode the script's functions line names (disabled where none does). The block
    // takes the first mode of the registry that claims it, else the registry's first. A
    // mode with a script claims the blocks whose script names it.
    virtual bool claimsModernBlock(JSMode scriptMode,
                                   const QList<HtmlTokenizer::Token> &areas) const;
    // The map's default from the block's script, or from its default picture or text
    // area; empty for a mode without a default.
    virtual QString readDefault(const BlockReading &block) const;
    // Whether the messages and the default are picture paths, written as the map's
    // picture is (file name alone, or file URL).
    virtual bool picturePaths() const { return false; }

protected:
    // The classic pieces every block shares. The <IMG ...> and <MAP NAME=...> lines, each
    // with its kept attributes; one area line per area, with the mode's mouse handlers
    // (appendClassicHandlers) between its link and its texts and kept attributes, then the
    // default area (SHAPE=DEFAULT, without handlers); the </MAP> line.
    static void appendImageAndMapLines(MapGenerator::Block &block, const Map &map);
    void appendAreaLines(MapGenerator::Block &block, const Map &map) const;
    // HREF (or NOHREF for an area without a link) and TARGET, their line breaks as "&#10;"
    // with lines (the default area's); then the texts of model/areatextproperty.h in its
    // order, each where the tag holds none of its name yet (the status-bar handlers write
    // ALT), their line breaks as "&#10;", and the kept attributes of the area whose tag
    // began at tagStart.
    static void appendClassicLink(MapGenerator::Block &block, const MapArea &area,
                                  bool lines = false);
    static void appendClassicTexts(MapGenerator::Block &block, qsizetype tagStart,
                                   const MapArea &area);
    static void appendMapClose(MapGenerator::Block &block);
    // The script of a classic block opens with the comment that names the mode and closes
    // with its end comment, followed by the opening comment of the map.
    void appendClassicScriptOpening(MapGenerator::Block &block) const;
    void appendClassicScriptClosing(MapGenerator::Block &block) const;
    // The area's handlers and texts in a classic block; position counts from 1.
    virtual void appendClassicHandlers(MapGenerator::Block &block, const MapArea &area,
                                       qsizetype position) const;
    // The reader's side: the area's handler of that name matched against one of Kelvra's
    // forms (codegen/handlerforms.h), with its captures; nothing where the area has no
    // such handler or one in another form.
    static std::optional<QRegularExpressionMatch> classicHandler(const BlockReading &block,
                                                                 const HtmlTokenizer::Token &tag,
                                                                 QStringView name,
                                                                 const QRegularExpression &form);
};
