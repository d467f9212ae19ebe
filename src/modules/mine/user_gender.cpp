/*
 * Converts genders to and from codes and names; the range is checked before narrowing, so -1 and
 * 36 both give unknown.
 */
#include "user_gender.h"

#include <QMetaEnum>

UserGender UserGenders::fromCode(std::optional<qint64> code)
{
    if (!code || *code < 0 || *code >= count)
        return UserGender::unknown;
    return UserGender(int(*code));
}

int UserGenders::code(UserGender gender)
{
    return int(gender);
}

QString UserGenders::name(UserGender gender)
{
    return QString::fromLatin1(QMetaEnum::fromType<UserGender>().valueToKey(int(gender)));
}
