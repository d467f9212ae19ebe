/*
 * Draws 16 random bytes and writes them as hex in groups of 8, 4, 4, 4 and 12 digits.
 */
#include "uuid_util.h"

QString UuidUtil::generateUuid()
{
    static QRandomGenerator random = QRandomGenerator::securelySeeded();
    return generateUuid(random);
}

QString UuidUtil::generateUuid(QRandomGenerator &random)
{
    unsigned char bytes[16];
    for (unsigned char &byte : bytes)
        byte = static_cast<unsigned char>(random.bounded(256));
    // Version 4 and the variant bits 10 are forced in: 0xFF becomes 0x4F here and 0xBF below.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(bytes), 16).toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-'
                               + hex.mid(20, 12));
}
