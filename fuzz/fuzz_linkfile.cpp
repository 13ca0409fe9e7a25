// The saved URL file Data/Links.dra: any bytes are read without harm, and the entries
// read, written back and read again are the same entries.

#include "scratchfile.h"

#include "formats/linkfile.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace FuzzSupport;

// Takes the input through a full round: read it as a list, write the entries to a second file,
// read that and compare. A failed first read doesn't end the round; whatever entries it returned
// are still written and compared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr int Slots = 50;
    const QString original = write(QStringLiteral("Links.dra"), data, size);
    const LinkFile::ReadResult first = LinkFile::readList(original, Slots);
    check(first.entries.size() <= Slots, "the list holds at most 50 entries");
    check(first.ok || !first.error.isEmpty(), "a failed read says why");

    // The Link Properties dialog reads the first 15 of the same list.
    const LinkFile::ReadResult offered = LinkFile::readList(original, 15);
    // With fewer than 15 entries mid() returns them all, so both reads must then agree completely.
    check(offered.entries == first.entries.mid(0, 15), "the first 15 are the list's first 15");

    // Entry i goes to element i + 1, so 50 entries fill 1 to 50, while elements 0 and 51 stay
    // default. The limit checked above keeps the index inside the arrays.
    std::array<QString, 52> urls;
    std::array<LinkNumValue, 52> nums;
    for (int i = 0; i < first.entries.size(); ++i) {
        urls[i + 1] = first.entries.at(i).URL;
        nums[i + 1] = first.entries.at(i).Num;
    }
    const QString saved = path(QStringLiteral("Saved.dra"));
    QString error;
    check(LinkFile::writeRecords(saved, urls, nums, &error), "the entries read can be written");
    // The size is fixed however few entries were read.
    check(read(saved).size() == Slots * LinkFile::LinkRecLen, "the file holds 50 records");

    const LinkFile::ReadResult second = LinkFile::readList(saved, Slots);
    check(second.ok, "the written file reads without error");
    // Prints the first differing pair before the final check; lists that differ only in length
    // print nothing here.
    for (int i = 0; i < std::min(first.entries.size(), second.entries.size()); ++i) {
        const LinkFile::LinkRecord &before = first.entries.at(i);
        const LinkFile::LinkRecord &after = second.entries.at(i);
        if (before == after)
            continue;
        std::fprintf(stderr,
                     "record %d: URL of %lld characters read as %lld, marker \"%s\" as \"%s\"\n",
                     i + 1, static_cast<long long>(before.URL.size()),
                     static_cast<long long>(after.URL.size()), qPrintable(before.Num.text),
                     qPrintable(after.Num.text));
        break;
    }
    // This compares lengths too: 3 entries, though saved as 50 records, must read back as 3.
    check(second.entries == first.entries, "read, write, read gives the same entries");
    return 0;
}
