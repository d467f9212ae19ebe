/*
 * Turns feedback records into JSON and back, and reads the two answer envelopes that carry them.
 * An envelope function picks how "data" is read and passes that reader to a shared template, which
 * settles blank bodies and non-objects before it decodes any member. Decoding runs inside
 * decodeRecord, so a member of the wrong kind comes back as a failed Result. A list entry is
 * decoded in two steps, first the stored feedback and then the server's texts.
 */
#include "feedback_records.h"

const std::array<FeedbackCategory, 4> &FeedbackCategory::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<FeedbackCategory, 4> categories{{
        {QStringLiteral("question"), QStringLiteral("问题反馈")},
        {QStringLiteral("suggestion"), QStringLiteral("功能建议")},
        {QStringLiteral("bug"), QStringLiteral("Bug 反馈")},
        {QStringLiteral("other"), QStringLiteral("其他")},
    }};
    return categories;
}

// Absence is kept apart in two ways: without "status" the member is an empty string, while without
// "device" the optional stays unset.
Result<UserFeedback> UserFeedback::fromJson(const Json &json)
{
    return decodeRecord<UserFeedback>([&] {
        const JsonReader r(json);
        UserFeedback f;
        f.objectId = r.text("objectId").value_or(QString());
        f.category = r.text("category").value_or(QString());
        f.contactInfo = r.text("contactInfo");
        f.content = r.text("content").value_or(QString());
        f.username = r.text("username");
        f.adminReply = r.text("adminReply");
        f.status = r.text("status").value_or(QString());
        f.userId = r.text("userId").value_or(QString());
        f.device = r.text("device");
        f.version = r.text("version");
        f.createdAt = r.text("createdAt").value_or(QString());
        f.updatedAt = r.text("updatedAt").value_or(QString());
        f.adminReplyAt = r.text("adminReplyAt");
        return f;
    });
}

// Each key is written, also for an unset optional, whose value is left to JsonWrite::value.
Json UserFeedback::toJson() const
{
    return Json{
        {"objectId", toStdString(objectId)},
        {"category", toStdString(category)},
        {"contactInfo", JsonWrite::value(contactInfo)},
        {"content", toStdString(content)},
        {"username", JsonWrite::value(username)},
        {"adminReply", JsonWrite::value(adminReply)},
        {"status", toStdString(status)},
        {"userId", toStdString(userId)},
        {"device", JsonWrite::value(device)},
        {"version", JsonWrite::value(version)},
        {"createdAt", toStdString(createdAt)},
        {"updatedAt", toStdString(updatedAt)},
        {"adminReplyAt", JsonWrite::value(adminReplyAt)},
    };
}

Result<FeedbackResponseDto> FeedbackResponseDto::fromJson(const Json &json)
{
    Result<UserFeedback> stored = UserFeedback::fromJson(json);
    // A failure of the stored part is returned here, before the descriptions are looked at.
    if (!stored)
        return Result<FeedbackResponseDto>::failure(stored.error());
    return decodeRecord<FeedbackResponseDto>([&] {
        const JsonReader r(json);
        FeedbackResponseDto f;
        // The cast narrows the assignment to the base part; the two descriptions are filled
        // afterwards.
        static_cast<UserFeedback &>(f) = std::move(stored.value());
        f.categoryDescription = r.text("categoryDescription").value_or(QString());
        f.statusDescription = r.text("statusDescription").value_or(QString());
        return f;
    });
}

Json FeedbackResponseDto::toJson() const
{
    const Json stored = UserFeedback::toJson();
    Json out = Json::object();
    // Copies the stored members in their order and slips each description in behind its code, so
    // the output runs "category", "categoryDescription", "contactInfo" and so on. Renaming either
    // key in UserFeedback::toJson would silently drop its description here.
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const std::string &key = it.key();
        out[key] = it.value();
        if (key == "category")
            out["categoryDescription"] = toStdString(categoryDescription);
        else if (key == "status")
            out["statusDescription"] = toStdString(statusDescription);
    }
    return out;
}

namespace {

bool isBlankBody(const std::optional<Json> &json)
{
    // A string of spaces or line breaks counts as blank. A string with other text does not, and is
    // then turned down as a non-object.
    return !json || (json->is_string() && toQString(json->get<std::string>()).trimmed().isEmpty());
}

template<typename T, typename ReadData>
Result<ApiResponse<T>> readFeedbackEnvelope(const std::optional<Json> &json, ReadData readData)
{
    using Response = ApiResponse<T>;
    // Must come first, since the code below dereferences `json`.
    if (isBlankBody(json)) {
        Response empty;
        // Assigns the BaseModel part alone and leaves `data` at its default.
        static_cast<BaseModel &>(empty) = BaseModel::empty();
        return empty;
    }
    if (!json->is_object())
        return Result<Response>::failure(QStringLiteral("响应不是 JSON 对象"));
    return decodeRecord<Response>([&] {
        const JsonReader r(*json);
        Response response;
        // Missing members do not fail the envelope: {} reads as success false, an empty message
        // and the empty code.
        response.success = r.boolean("success").value_or(false);
        response.message = r.text("message").value_or(QString());
        response.code = JsonNumber::ofInteger(r.integer("code").value_or(BaseModel::emptyCode));
        if (const Json *extra = r.value("extra"); extra && !extra->is_object())
            throw DecodeError(JsonReader::kindError("extra", "对象"));
        response.data = readData(r);
        return response;
    });
}

} // namespace

namespace FeedbackEnvelope {

Result<ApiResponse<UserFeedback>> feedback(const std::optional<Json> &json)
{
    // The record type is spelled out because it appears in no parameter and cannot be deduced.
    return readFeedbackEnvelope<UserFeedback>(json, [](const JsonReader &r) { return r.record<UserFeedback>("data"); });
}

Result<ApiResponse<QList<FeedbackResponseDto>>> feedbackList(const std::optional<Json> &json)
{
    return readFeedbackEnvelope<QList<FeedbackResponseDto>>(
        json, [](const JsonReader &r) { return r.records<FeedbackResponseDto>("data"); });
}

} // namespace FeedbackEnvelope
