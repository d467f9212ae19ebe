/*
 * Turns the user's record into JSON and back, and merges one record over another. Both fromJson
 * methods run readFields inside decodeRecord, so a DecodeError from a field ends as a failed
 * Result rather than reaching the caller. The field names are written out by hand in the reader,
 * the writer, the merge and the key list of UserDto::toJson, so a new field has to be added in all
 * four.
 */
#include "user_info_bean.h"

void UserInfoBean::readFields(const JsonReader &r, UserInfoBean &into)
{
    into.sessionToken = r.text("sessionToken");
    into.userId = r.text("userId");
    into.email = r.text("email");
    into.avatar = r.text("avatar");
    into.nickname = r.text("nickname");
    into.phone = r.text("phone");
    into.startDate = r.dateTime("startDate");
    into.continuousLearning = r.integer("continuousLearning");
    into.wxOpenid = r.text("wxOpenid");
    into.appleUid = r.text("appleUid");
    into.isWxBound = r.integer("isWxBound");
    into.inviteCode = r.text("inviteCode");
    into.gender = r.integer("gender");
}

Result<UserInfoBean> UserInfoBean::fromJson(const Json &json)
{
    return decodeRecord<UserInfoBean>([&] {
        UserInfoBean user;
        readFields(JsonReader(json), user);
        return user;
    });
}

Json UserInfoBean::toJson() const
{
    Json out = Json::object();
    out["sessionToken"] = JsonWrite::value(sessionToken);
    out["userId"] = JsonWrite::value(userId);
    out["email"] = JsonWrite::value(email);
    out["avatar"] = JsonWrite::value(avatar);
    out["nickname"] = JsonWrite::value(nickname);
    out["phone"] = JsonWrite::value(phone);
    out["startDate"] = JsonWrite::value(startDate);
    out["continuousLearning"] = JsonWrite::value(continuousLearning);
    out["wxOpenid"] = JsonWrite::value(wxOpenid);
    out["appleUid"] = JsonWrite::value(appleUid);
    out["isWxBound"] = JsonWrite::value(isWxBound);
    out["inviteCode"] = JsonWrite::value(inviteCode);
    out["gender"] = JsonWrite::value(gender);
    return out;
}

// A field absent from `changes` keeps its value, so a merge can set or replace a field but not
// clear it: {nickname "A", gender 1} changed by {nickname "B"} gives {nickname "B", gender 1}.
// Called on a UserDto it still returns the plain user part, without loginType.
UserInfoBean UserInfoBean::copyWith(const UserInfoBean &changes) const
{
    UserInfoBean out = *this;
    // Asks whether the optional holds something, not what: a change to 0 or to "" still replaces
    // the field.
    auto take = [](auto &field, const auto &change) {
        if (change)
            field = change;
    };
    take(out.sessionToken, changes.sessionToken);
    take(out.userId, changes.userId);
    take(out.email, changes.email);
    take(out.avatar, changes.avatar);
    take(out.nickname, changes.nickname);
    take(out.phone, changes.phone);
    take(out.startDate, changes.startDate);
    take(out.continuousLearning, changes.continuousLearning);
    take(out.wxOpenid, changes.wxOpenid);
    take(out.appleUid, changes.appleUid);
    take(out.isWxBound, changes.isWxBound);
    take(out.inviteCode, changes.inviteCode);
    take(out.gender, changes.gender);
    return out;
}

Result<UserDto> UserDto::fromJson(const Json &json)
{
    return decodeRecord<UserDto>([&] {
        const JsonReader r(json);
        UserDto dto;
        readFields(r, dto);
        dto.loginType = r.text("loginType");
        return dto;
    });
}

// Hides the base method rather than overriding it: called through a UserInfoBean reference, the
// base version runs and loginType is left out.
Json UserDto::toJson() const
{
    // The configuration's own key order: gender comes after the phone here.
    const Json user = UserInfoBean::toJson();
    Json out = Json::object();
    // The base writes all thirteen keys, even for absent fields, so at() finds each one; a name
    // the base does not write would make it throw.
    for (const char *key : {"sessionToken", "userId", "email", "avatar", "nickname", "phone", "gender", "startDate",
                            "continuousLearning", "wxOpenid", "appleUid", "isWxBound", "inviteCode"})
        out[key] = user.at(key);
    out["loginType"] = JsonWrite::value(loginType);
    return out;
}
