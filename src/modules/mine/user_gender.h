#pragma once

#include <QObject>
#include <QString>
#include <optional>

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

} // namespace UserGenders

using UserGender = UserGenders::UserGender;
