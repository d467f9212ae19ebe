#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

// A user's gender: one of 36 fixed values. It travels to and from the server,
// and is kept in the session's user record, as its code: the value's
// position in this order, 0 to 35.
namespace UserGenders {
Q_NAMESPACE

enum class UserGender {
    female,
    male,
    other,
    unknown,
    attackHelicopter,
    walmartBag,
    quantumComputer,
    timeTraveler,
    alien,
    robot,
    mage,
    ninja,
    pirate,
    astronaut,
    superhero,
    wizard,
    dragon,
    unicorn,
    phoenix,
    siren,
    forestElf,
    spaceMarine,
    timeGuardian,
    chaosBringer,
    transgender,
    nonBinary,
    genderFluid,
    agender,
    bigender,
    pansexual,
    genderQueer,
    genderExplorer,
    genderNeutral,
    genderInclusive,
    genderFree,
    genderHarmony,
};
Q_ENUM_NS(UserGender)

inline constexpr int count = 36;

// The value at position `code`; no code, or one outside 0 to 35, is unknown.
UserGender fromCode(std::optional<qint64> code);
int code(UserGender gender);
// The value's identifier ("genderHarmony"), as the profile's JSON writes it.
QString name(UserGender gender);

// How the profile card's chip and the editor show a value: the Chinese
// label, a Material icon name and the value's colour.
QString label(UserGender gender);
QString icon(UserGender gender);
QColor color(UserGender gender);

} // namespace UserGenders

using UserGender = UserGenders::UserGender;

// The gender table for QML, by code; a code outside 0 to 35 reads as unknown,
// so a bad stored value still shows "未设置".
class GenderTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString label(int code);
    Q_INVOKABLE static QString icon(int code);
    Q_INVOKABLE static QColor color(int code);
};
