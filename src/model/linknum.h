#pragma once

#include <QString>
#include <QtGlobal>

// The variant that marks a saved URL slot: empty (never used), a 16-bit integer (used),
// or a string (freed by a deletion: ""). A slot is free when the value equals "".
struct LinkNumValue
{
    enum class Type : quint16 { Empty = 0, Integer = 2, String = 8 };

    Type type = Type::Empty;
    qint16 number = 0;
    QString text;

    static LinkNumValue integer(qint16 n) { return {Type::Integer, n, {}}; }
    static LinkNumValue string(const QString &s) { return {Type::String, 0, s}; }

    bool isFree() const { return type == Type::Empty || (type == Type::String && text.isEmpty()); }
    bool operator==(const LinkNumValue &) const = default;
};
