/*
 * Moves saved URLs between the link file, the map's slots and the visible list. Slot and list item
 * change together, slot n matching row n - 1, and nothing reaches the file until save() writes the
 * slots back. load() has to run before save(), which reuses the encoding found there.
 */
#include "document/savedurllist.h"

#include "formats/linkfile.h"
#include "model/imgmap.h"
#include "platform/appinfo.h"
#include "platform/platform.h"
#include "platform/toolkit.h"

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
    return LinkFile::programFile(map.programFolder());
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
    map.clearSavedLinks();
    fileEncoding = read.encoding;
    int slot = 0;
    for (const LinkFile::LinkRecord &entry : read.entries) {
        ++slot;
        map.setSavedLink(slot, entry.URL, entry.Num);
        ListView1->addItem(entry.URL);
    }

    // Told only after the slots and the list are filled, so the records that could be read are
    // already in place.
    if (!read.ok)
        message(LinkFile::damagedMessage(), vbExclamation);
}

void SavedUrlList::add()
{
    if (map.savedLinksFull()) {
        message(QStringLiteral("Sorry, you entered maximum number of the links ! "), vbExclamation);
        return;
    }
    const QString typed = txtCTags->text();
    if (typed.isEmpty()) {
        message(QStringLiteral("To Add a new URL, enter the URL in the Links field! "),
                vbInformation);
        return;
    }
    // The length test uses the trimmed URL because that is the form the slot receives below.
    if (!LinkFile::fits(LinkFile::trimSpaces(typed))) {
        message(QStringLiteral("Sorry, this URL is too long to be saved ! A saved URL holds up to "
                               "260 characters, or fewer when some are not Western European."),
                vbExclamation);
        return;
    }

    ListView1->addItem(typed);
    map.addSavedLink(LinkFile::trimSpaces(typed));
    txtCTags->setText(QString());
}

void SavedUrlList::remove()
{
    if (ListView1->count() == 0) {
        message(QStringLiteral("There is no saved URLs in the URLs List Box! "), vbInformation);
        return;
    }
    QListWidgetItem *current = ListView1->currentItem();
    // An item can be current without being highlighted, so both are checked before anything is
    // deleted.
    if (!current || !current->isSelected()) {
        message(QStringLiteral("To Delete the URL, highlight the URL first ! "), vbInformation);
        return;
    }

    const int row = ListView1->row(current);
    // Rows count from 0 and slots from 1: row 2 removes slot 3.
    map.removeSavedLink(row + 1);
    // takeItem() only detaches the item and hands over its ownership, so it has to be deleted
    // here.
    delete ListView1->takeItem(row);
}

void SavedUrlList::save()
{
    map.enterProgramFolder();
    QString error;
    if (!LinkFile::writeRecords(filePath(), map.linkURLs(), map.linkNums(), &error, fileEncoding))
        message(error, vbExclamation);
}
