/*
 * Turns the session's user record into a profile value, writes that value as JSON and derives
 * edited copies from it. fromUser fills defaults for the id, name and learning streak but passes
 * optional texts on untouched, so toJson can still tell an absent text from an empty one.
 */
#include "user_profile.h"

Json LearningStatisticsSummary::toJson() const
{
    return Json {
        {"wordsLearned", wordsLearned}, {"wordsToReview", wordsToReview}, {"consecutiveDays", consecutiveDays}};
}

UserProfile UserProfile::fromUser(const UserInfoBean &user, const LearningStatisticsSummary &statistics)
{
    UserProfile profile;
    profile.id = user.userId.value_or(QString());
    // The placeholder stands in only for an absent nickname; one that is present but empty stays
    // empty.
    profile.username = user.nickname.value_or(QStringLiteral("用户"));
    profile.avatar = user.avatar;
    profile.email = user.email;
    profile.phone = user.phone;
    profile.gender = UserGenders::fromCode(user.gender);
    profile.learningStatistics = statistics;
    profile.continuousLearning = user.continuousLearning.value_or(0);
    profile.inviteCode = user.inviteCode;
    // Only the value 1 counts as bound; anything else gives false.
    profile.isWxBound = user.isWxBound == 1;
    profile.wxOpenid = user.wxOpenid;
    profile.appleUid = user.appleUid;
    return profile;
}

Json UserProfile::toJson() const
{
    Json out = Json::object();
    out["id"] = toStdString(id);
    out["username"] = toStdString(username);
    out["avatar"] = JsonWrite::value(avatar);
    out["email"] = JsonWrite::value(email);
    out["phone"] = JsonWrite::value(phone);
    out["gender"] = toStdString(UserGenders::name(gender));
    out["bio"] = JsonWrite::value(bio);
    out["location"] = JsonWrite::value(location);
    // Written as year-month-day, for example "2001-02-03"; without a birthday the key stays,
    // holding null.
    out["birthday"] = birthday ? Json(toStdString(birthday->toString(Qt::ISODate))) : Json();
    out["learningStatistics"] = learningStatistics.toJson();
    out["unreadMessages"] = unreadMessages;
    out["unreadNotifications"] = unreadNotifications;
    out["continuousLearning"] = continuousLearning;
    out["inviteCode"] = JsonWrite::value(inviteCode);
    out["isWxBound"] = isWxBound;
    out["wxOpenid"] = JsonWrite::value(wxOpenid);
    out["appleUid"] = JsonWrite::value(appleUid);
    return out;
}

UserProfile UserProfile::copyWith(const UserProfileChanges &changes) const
{
    UserProfile copy = *this;
    // Each test asks whether a value was given, not whether it has text: an empty avatar replaces
    // the old one, nullopt leaves it.
    if (changes.avatar)
        copy.avatar = changes.avatar;
    if (changes.email)
        copy.email = changes.email;
    if (changes.gender)
        copy.gender = *changes.gender;
    if (changes.phone)
        copy.phone = changes.phone;
    if (changes.username)
        copy.username = *changes.username;
    return copy;
}
