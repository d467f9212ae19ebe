#pragma once

#include <QRandomGenerator>
#include <QString>

// Random (version 4) UUIDs in their usual text form.
class UuidUtil
{
public:
    // From the process's one generator, seeded once.
    static QString generateUuid();
    static QString generateUuid(QRandomGenerator &random);
};
