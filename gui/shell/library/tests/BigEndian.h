#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

namespace library_testing {

// Packed by hand, most significant byte first.
inline QByteArray bigEndian(std::initializer_list<quint32> values) {
    QByteArray bytes;
    for (const quint32 value : values)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(static_cast<char>((value >> shift) & 0xFFU));
    return bytes;
}

} // namespace library_testing
