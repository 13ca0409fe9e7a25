/*
 * Moves saved URLs between a file, the slots of the ImgMap and the visible list. load() fills
 * slots and list and remembers the file's encoding, add() and remove() edit both in memory, and
 * save() writes the slots back in that encoding. add() and remove() depend on the used slots
 * having no gaps.
 */
#include "document/savedurllist.h"

#include "formats/linkfile.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>

using namespace Toolkit;

SavedUrlList::SavedUrlList(ImgMap &map, QLineEdit *txtCTags, QListWidget *ListView1,
                           QWidget *window)
    : QObject(window)
    , map(map)
    , txtCTags(txtCTags)
    , ListView1(ListView1)
    , window(window)
{ }

QString SavedUrlList::filePath() const
{
    return QDir(map.ProgramFolder).filePath(QStringLiteral("Data/Links.dra"));
}

void SavedUrlList::message(const QString &text, int icon) const
{
    platform().messageBox(window, text, vbOKOnly | icon, AppInfo::title());
}

void SavedUrlList::load()
{
    map.enterProgramFolder();
    const LinkFile::ReadResult read = LinkFile::readList(filePath(), ListLimit);

    ListView1->clear();
    // One slot past LinkSlots is reset too, because remove() reads slot + 1 and needs a free entry
    // there even when the list is full.
    for (int slot = 1; slot <= ImgMap::LinkSlots + 1; ++slot) {
        map.LinkURL[slot].clear();
        map.LinkNum[slot] = LinkNumValue {};
    }
    fileEncoding = read.encoding;
    int slot = 0;
    for (const LinkFile::LinkRecord &entry : read.entries) {
        ++slot;
        map.LinkURL[slot] = entry.URL;
        map.LinkNum[slot] = entry.Num;
        ListView1->addItem(entry.URL);
    }

    // Reported last, so the entries that could be read are already in place.
    if (!read.ok)
        message(LinkFile::damagedMessage(), vbExclamation);
}

void SavedUrlList::add()
{
    // With no gaps among the used slots, a taken last slot means the list is full.
    if (!map.LinkNum[ImgMap::LinkSlots].isFree()) {
        message(QStringLiteral("Sorry, you entered maximum number of the links ! "), vbExclamation);
        return;
    }
    const QString typed = txtCTags->text();
    if (typed.isEmpty()) {
        message(QStringLiteral("To Add a new URL, enter the URL in the Links field! "),
                vbInformation);
        return;
    }
    // Measured after trimming, since the trimmed text is what the slot stores.
    if (!LinkFile::fits(LinkFile::trimSpaces(typed))) {
        message(QStringLiteral("Sorry, this URL is too long to be saved ! A saved URL holds up to "
                               "260 characters, or fewer when some are not Western European."),
                vbExclamation);
        return;
    }

    ListView1->addItem(typed);
    for (int slot = 1; slot <= ImgMap::LinkSlots; ++slot) {
        if (map.LinkNum[slot].isFree()) {
            map.LinkURL[slot] = LinkFile::trimSpaces(typed);
            map.LinkNum[slot] = LinkNumValue::integer(qint16(slot));
            break;
        }
    }
    txtCTags->setText(QString());
}

void SavedUrlList::remove()
{
    if (ListView1->count() == 0) {
        message(QStringLiteral("There is no saved URLs in the URLs List Box! "), vbInformation);
        return;
    }
    // Qt can have a current item that is not highlighted, so both are checked.
    QListWidgetItem *current = ListView1->currentItem();
    if (!current || !current->isSelected()) {
        message(QStringLiteral("To Delete the URL, highlight the URL first ! "), vbInformation);
        return;
    }

    // Rows count from 0 and slots from 1. Deleting row 0 of three URLs copies slot 2 to 1, 3 to 2
    // and the free 4 to 3, then stops. A moved entry keeps its LinkNum value, which therefore need
    // not equal its slot index.
    const int row = ListView1->row(current);
    // Every later slot moves down by one; slot 51 is always free, so the walk ends there
    // at the latest.
    for (int slot = row + 1; slot <= ImgMap::LinkSlots; ++slot) {
        map.LinkURL[slot].clear();
        map.LinkNum[slot] = LinkNumValue::string(QString());
        map.LinkURL[slot] = map.LinkURL[slot + 1];
        map.LinkNum[slot] = map.LinkNum[slot + 1];
        if (map.LinkNum[slot + 1].isFree())
            break;
    }
    // takeItem() gives up ownership, so the item has to be deleted here.
    delete ListView1->takeItem(row);
}

void SavedUrlList::save()
{
    map.enterProgramFolder();
    QString error;
    if (!LinkFile::writeRecords(filePath(), map.LinkURL, map.LinkNum, &error, fileEncoding))
        message(error, vbExclamation);
}
