/*
 * Decodes pronunciation records and lists from server JSON and writes records back. The list entry
 * points narrow their input to a bare array or a data object, and both routes end in recordsOf,
 * which reads the items one by one. Helpers report a wrong kind by throwing DecodeError, so the
 * public decoders run them inside decodeRecord, which hands the caller a Result.
 */
#include "word_pronunciation_model.h"

#include <initializer_list>

namespace {
// The first of `keys` that holds a value, read as text.
std::optional<QString> firstText(const JsonReader &r, std::initializer_list<const char *> keys)
{
    // Presence alone picks the key. Once one holds a value, later spellings are not consulted,
    // even when that value is not text.
    for (const char *key : keys) {
        if (r.value(key))
            return r.text(key);
    }
    return std::nullopt;
}

// Absence stays distinct from false, so toJson can leave out a flag the server never sent.
std::optional<bool> firstBoolean(const JsonReader &r, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (r.value(key))
            return r.boolean(key);
    }
    return std::nullopt;
}

// A time that does not parse is no time, whatever kind its value is.
std::optional<QDateTime> uploadTimeOf(const JsonReader &r)
{
    // The first key with a text form decides: if uploadTime is "soon", a good date under
    // upload_time is not tried.
    for (const char *key : {"uploadTime", "upload_time"}) {
        if (const std::optional<QString> text = r.textForm(key))
            return JsonReader::parseDateTime(*text);
    }
    return std::nullopt;
}

// A present but empty text counts as filled and is kept; displayName is what skips empty names
// later.
void fillAbsent(std::optional<QString> &field, const std::optional<QString> &value)
{
    if (!field)
        field = value;
}

QList<WordPronunciationModel> recordsOf(const Json &list, const char *key)
{
    if (!list.is_array())
        throw DecodeError(JsonReader::kindError(key, "列表"));
    QList<WordPronunciationModel> records;
    records.reserve(qsizetype(list.size()));
    for (const Json &item : list)
        records.append(JsonReader::readRecord<WordPronunciationModel>(item, key));
    return records;
}

WordPronunciationListResponse listOf(QList<WordPronunciationModel> records)
{
    // Counted before the move: the braces are evaluated left to right, so size() there would read
    // a moved-from list.
    const qint64 count = records.size();
    return {std::move(records), count};
}

// An object's "pronunciations", else "list", with "totalCount", else "total_count".
WordPronunciationListResponse pageOf(const Json &object)
{
    const JsonReader r(object);
    WordPronunciationListResponse page;
    for (const char *key : {"pronunciations", "list"}) {
        // A value under "pronunciations" settles it: if it is not a list, recordsOf throws rather
        // than trying "list".
        if (const Json *records = r.value(key)) {
            page.pronunciations = recordsOf(*records, key);
            break;
        }
    }
    // With two records and a totalCount of 40 the total is 40; with neither key it is 2.
    const std::optional<qint64> total = r.value("totalCount") ? r.integer("totalCount") : r.integer("total_count");
    page.totalCount = total.value_or(page.pronunciations.size());
    return page;
}

WordPronunciationListResponse fromValue(const Json &json)
{
    if (json.is_array())
        return listOf(recordsOf(json, "pronunciations"));
    if (!json.is_object())
        return {};
    // The reader is a temporary, so the pointer has to lead into json itself, which outlives this
    // call.
    const Json *data = JsonReader(json).value("data");
    // An envelope without data, such as {"code": 0}, is a successful empty answer, not an error.
    if (!data)
        return {};
    if (data->is_array())
        return listOf(recordsOf(*data, "data"));
    if (data->is_object())
        return pageOf(*data);
    return {};
}
} // namespace

Result<WordPronunciationModel> WordPronunciationModel::fromJson(const Json &json)
{
    return decodeRecord<WordPronunciationModel>([&] {
        const JsonReader r(json);
        WordPronunciationModel m;
        // userNickname is the last resort here as well as a nickname key. {"userNickname": "Mia"}
        // alone sets both fields, and a username in the "user" object then no longer replaces it.
        m.userName = firstText(r, {"username", "userName", "user_name", "userNickname"});
        m.userNickname = firstText(r, {"userNickname", "nickname", "user_nickname"});
        m.userAvatar = firstText(r, {"userAvatar", "avatar", "user_avatar"});
        m.userId = firstText(r, {"userId", "user_id"});
        // The nested object only fills gaps, so it must come after the top-level reads. "id" is
        // accepted for the user here only, since at the top level it is the recording's own id.
        if (const Json *user = r.value("user"); user && user->is_object()) {
            const JsonReader u(*user);
            fillAbsent(m.userName, firstText(u, {"username", "userName", "user_name"}));
            fillAbsent(m.userNickname, firstText(u, {"nickname", "userNickname", "user_nickname"}));
            fillAbsent(m.userAvatar, firstText(u, {"avatar", "userAvatar", "user_avatar"}));
            fillAbsent(m.userId, firstText(u, {"userId", "user_id", "id"}));
        }
        m.id = r.integer("id");
        m.wordId = firstText(r, {"wordId", "word_id"}).value_or(QString());
        m.audioUrl = firstText(r, {"audioUrl", "audio_url"}).value_or(QString());
        m.duration = r.integer("duration");
        m.uploadTime = uploadTimeOf(r);
        m.isApproved = firstBoolean(r, {"isApproved", "is_approved"});
        m.isMine = firstBoolean(r, {"isMine", "is_mine"});
        m.wordText = firstText(r, {"wordText", "word_text", "word"});
        return m;
    });
}

Json WordPronunciationModel::toJson() const
{
    Json out = Json::object();
    // Writes "nickname", not "userNickname": fromJson would also take the latter as a user name,
    // and an absent one would come back filled.
    const auto optionalText = [&out](const char *key, const std::optional<QString> &value) {
        if (value)
            out[key] = toStdString(*value);
    };
    if (id)
        out["id"] = *id;
    out["wordId"] = toStdString(wordId);
    optionalText("userId", userId);
    optionalText("username", userName);
    optionalText("nickname", userNickname);
    optionalText("avatar", userAvatar);
    out["audioUrl"] = toStdString(audioUrl);
    if (duration)
        out["duration"] = *duration;
    if (uploadTime)
        out["uploadTime"] = toStdString(uploadTime->toString(Qt::ISODateWithMs));
    if (isApproved)
        out["isApproved"] = *isApproved;
    if (isMine)
        out["isMine"] = *isMine;
    optionalText("wordText", wordText);
    return out;
}

WordPronunciationModel WordPronunciationModel::copyWith(const std::optional<QString> &name,
                                                        const std::optional<QString> &nickname,
                                                        const std::optional<QString> &avatar,
                                                        std::optional<bool> mine) const
{
    // Arguments can replace a value but not clear it: nullopt keeps the old one, while an empty
    // string overwrites it.
    WordPronunciationModel copy = *this;
    if (name)
        copy.userName = name;
    if (nickname)
        copy.userNickname = nickname;
    if (avatar)
        copy.userAvatar = avatar;
    if (mine)
        copy.isMine = mine;
    return copy;
}

QString WordPronunciationModel::displayName() const
{
    if (userNickname && !userNickname->isEmpty())
        return *userNickname;
    if (userName && !userName->isEmpty())
        return *userName;
    return QStringLiteral("匿名用户");
}

QString WordPronunciationModel::uploadTimeText() const
{
    return uploadTime ? uploadTime->toString(QStringLiteral("MM-dd HH:mm")) : QString();
}

Result<WordPronunciationListResponse> WordPronunciationListResponse::fromJson(const Json &json)
{
    return decodeRecord<WordPronunciationListResponse>([&] { return fromValue(json); });
}

Result<WordPronunciationListResponse> WordPronunciationListResponse::fromDataObject(const Json &object)
{
    return decodeRecord<WordPronunciationListResponse>([&] {
        // {"list": [a, b]} has no data, so fromJson would return nothing for it; going straight to
        // pageOf yields both records.
        if (object.is_object() && JsonReader(object).value("data"))
            return fromValue(object);
        return pageOf(object);
    });
}
