#pragma once

#include "platform/appinfo.h"
#include "support/testdata.h"

#include <QString>
#include <QTest>

namespace ExpectedBlock {

// An expected block as its file in data/ holds it, with the home-page address, which is a
// setting, put in for its placeholder %HOME_PAGE%.
inline QString fromFile(const QByteArray &file)
{
    return QString::fromUtf8(file).replace(QStringLiteral("%HOME_PAGE%"),
                                           AppInfo::homePageAddress());
}

} // namespace ExpectedBlock

// The whole block compared with its expected file in data/, line by line first (the
// failure names the line), then byte for byte, so a missing or extra final CR LF is
// caught as well.
#define COMPARE_BLOCK(actual, fileName)                                                            \
    do {                                                                                           \
        const QString block_ = (actual);                                                           \
        const std::optional<QByteArray> file_ = TestData::read(fileName);                          \
        QVERIFY2(file_, qPrintable(TestData::path(fileName)));                                     \
        const QString expected_ = ExpectedBlock::fromFile(*file_);                                 \
        QCOMPARE(block_.split(QStringLiteral("\r\n")), expected_.split(QStringLiteral("\r\n")));   \
        QCOMPARE(block_, expected_);                                                               \
    } while (false)
