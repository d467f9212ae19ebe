/*
 * Names an empty-page kind by its enumerator, with "completed" for values outside the enum.
 */
#include "empty_state_type.h"

#include <QMetaEnum>

QString EmptyStateType::name(Value type)
{
    const char *key = QMetaEnum::fromType<Value>().valueToKey(type);
    return QString::fromLatin1(key ? key : "completed");
}

QString EmptyStateType::text(Value type)
{
    return QStringLiteral("EmptyStateType.") + name(type);
}
