#pragma once

#include "formats/ansitext.h"

#include <QObject>
#include <QString>

class ImgMap;
class QLineEdit;
class QListWidget;
class QWidget;

// The saved URL list on the main window's " Links " tab: the slots LinkURL / LinkNum of
// the ImgMap, the list ListView1 that shows them and the box txtCTags where a URL is
// typed. It keeps the used slots contiguous from slot 1 and item i of the list showing
// slot i. The file (Data/Links.dra in the program folder, or the user's own list where the
// program folder is shared, see UserFiles) is read once by load() and written only by
// save(), in the encoding it was read in; add() and remove() change the slots and the list
// alone. A URL the file could not keep whole is refused at add().
class SavedUrlList : public QObject
{
public:
    static constexpr int ListLimit = 50;

    SavedUrlList(ImgMap &map, QLineEdit *txtCTags, QListWidget *ListView1, QWidget *window);

    // The file of the list: Data/Links.dra in the program folder, or the user's own.
    QString filePath() const;

    // Start-up: fills the slots and the list from the file (a missing file is created
    // empty); a file that cannot be read keeps what was read and says so.
    void load();
    // btnAdd: appends the typed URL as a new slot and list item.
    void add();
    // btnDelete: removes the highlighted item and its slot, moving the later slots down.
    void remove();
    // btnSave: writes records 1 to 50; a failed write is reported and leaves the old file.
    void save();

private:
    void message(const QString &text, int icon) const;

    ImgMap &map;
    QLineEdit *txtCTags;
    QListWidget *ListView1;
    QWidget *window;
    AnsiText::Encoding fileEncoding = AnsiText::Encoding::Windows1252;
};
