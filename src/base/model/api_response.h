#pragma once

#include "base/model/base_model.h"

#include <QList>

#include <functional>
#include <type_traits>

// Log lines of the envelope decoders (kept out of the template).
namespace ApiResponseLog {
void conversionFailed(const QString &error, const Json &json);
void listItemFailed(const QString &error, const Json &item);
// The start of `value` as text for a failure message, credentials masked.
QString maskedExcerpt(const Json &value);
// The whole answer as text for the log, credentials masked ("null" for none).
QString maskedText(const std::optional<Json> &json);
} // namespace ApiResponseLog

template<typename T>
struct IsQList : std::false_type
{
};
template<typename E>
struct IsQList<QList<E>> : std::true_type
{
};

// The payload of an acknowledgement: the answer says yes or no, and nothing
// in it is for the caller.
struct Ack
{
};

// The envelope {success, message, code, data} with a typed payload. A payload
// that cannot be converted leaves `data` absent and the failure in the log;
// the status fields still arrive.
template<typename T>
struct ApiResponse : BaseModel
{
    using Payload = T;

    std::optional<T> data;
    // Why "data" was there but could not be converted; empty otherwise.
    QString dataError;
    // The body was no JSON object: a lenient policy (base/model/envelope.h)
    // read all of it as the payload, and there are no status fields.
    bool bareBody = false;

    using Converter = std::function<Result<T>(const Json &)>;

    // Without a converter `data` is the raw "data" value (for T = Json). With
    // one and no "data", the converter gets the whole answer: some answers
    // carry their payload at the top level.
    static Result<ApiResponse> fromJson(const std::optional<Json> &json, const Converter &converter = {})
    {
        Result<BaseModel> status = BaseModel::fromJson(json);
        if (!status)
            return Result<ApiResponse>::failure(status.error());
        ApiResponse response;
        static_cast<BaseModel &>(response) = status.value();
        if (!json)
            return response;
        const auto it = json->find("data");
        const Json *payload = (it == json->end() || it->is_null()) ? nullptr : &*it;
        if (converter) {
            Result<T> converted = converter(payload ? *payload : *json);
            if (converted) {
                response.data = std::move(converted.value());
            } else {
                response.dataError = converted.error();
                ApiResponseLog::conversionFailed(converted.error(), *json);
            }
        } else if constexpr (std::is_same_v<T, Json>) {
            if (payload)
                response.data = *payload;
        }
        return response;
    }

    // A payload object read by `recordFromJson`.
    template<typename F>
    static Result<ApiResponse> object(const std::optional<Json> &json, F recordFromJson)
    {
        return fromJson(json, [recordFromJson](const Json &value) -> Result<T> {
            if (!value.is_object())
                return Result<T>::failure(QStringLiteral("数据不是 JSON 对象"));
            return recordFromJson(value);
        });
    }

    // The same, but only a non-null "data" is the payload: an answer without
    // one has none, whatever its top level holds.
    template<typename F>
    static Result<ApiResponse> dataObject(const std::optional<Json> &json, F recordFromJson)
    {
        Result<ApiResponse> response = object(json, recordFromJson);
        const auto payload = json && json->is_object() ? json->find("data") : Json::const_iterator();
        if (response && (!json || !json->is_object() || payload == json->end() || payload->is_null()))
            response.value().data.reset();
        return response;
    }

    // A payload list; elements that cannot be converted are logged and left
    // out. `data` is a list for every answer, empty when "data" is no list.
    template<typename F>
        requires IsQList<T>::value
    static Result<ApiResponse> list(const std::optional<Json> &json, F elementFromJson)
    {
        using Element = typename T::value_type;
        if (!json) {
            ApiResponse response;
            static_cast<BaseModel &>(response) = empty();
            response.data = T();
            return response;
        }
        return fromJson(json, [elementFromJson](const Json &value) -> Result<T> {
            T list;
            if (!value.is_array())
                return list;
            for (const Json &element : value) {
                Result<Element> item = element.is_object()
                                           ? Result<Element>(elementFromJson(element))
                                           : Result<Element>::failure(QStringLiteral("列表项不是 JSON 对象"));
                if (item)
                    list.append(std::move(item.value()));
                else
                    ApiResponseLog::listItemFailed(item.error(), element);
            }
            return list;
        });
    }

    // A plain payload (bool, text) that must already be of that kind.
    static Result<ApiResponse> simple(const std::optional<Json> &json, T defaultValue)
    {
        return fromJson(json, [defaultValue](const Json &value) -> Result<T> {
            if (value.is_null())
                return defaultValue;
            if constexpr (std::is_same_v<T, bool>) {
                if (value.is_boolean())
                    return value.get<bool>();
            } else if constexpr (std::is_same_v<T, QString>) {
                if (value.is_string())
                    return toQString(value.get<std::string>());
            }
            return Result<T>::failure(QStringLiteral("数据类型不匹配: ") + ApiResponseLog::maskedExcerpt(value));
        });
    }

    // The status fields read straight from the answer and `data` as given,
    // for decoders with a fallback; fails where BaseModel::fromJson fails.
    static Result<ApiResponse> fallback(const std::optional<Json> &json, const QString &defaultMessage,
                                        std::optional<T> data)
    {
        return decodeRecord<ApiResponse>([&] {
            ApiResponse response;
            if (!json)
                throw DecodeError(BaseModel::emptyMessage);
            const JsonReader r(*json);
            response.success = r.boolean("success").value_or(false);
            response.message = r.text("message").value_or(defaultMessage);
            response.code = r.number("code").value_or(JsonNumber::ofInteger(BaseModel::emptyCode));
            response.data = std::move(data);
            return response;
        });
    }

    // No payload type: `data` is the raw "data" value.
    static Result<ApiResponse> hint(const std::optional<Json> &json)
        requires std::is_same_v<T, Json>
    {
        return fromJson(json);
    }

    // The same answer with `f` applied to its payload.
    template<typename F>
    auto map(F f) const -> ApiResponse<std::invoke_result_t<F, const T &>>
    {
        ApiResponse<std::invoke_result_t<F, const T &>> out;
        static_cast<BaseModel &>(out) = *this;
        out.dataError = dataError;
        out.bareBody = bareBody;
        if (data)
            out.data = f(*data);
        return out;
    }

    Json toJson() const
    {
        Json out = BaseModel::toJson();
        if (data)
            out["data"] = payloadJson(*data);
        return out;
    }

private:
    template<typename V>
    static Json payloadJson(const V &value)
    {
        if constexpr (std::is_same_v<V, Json>)
            return value;
        else if constexpr (std::is_same_v<V, QString>)
            return toStdString(value);
        else if constexpr (std::is_arithmetic_v<V>)
            return Json(value);
        else if constexpr (IsQList<V>::value) {
            Json out = Json::array();
            for (const auto &item : value)
                out.push_back(payloadJson(item));
            return out;
        } else
            return value.toJson();
    }
};

using HintResponse = ApiResponse<Json>;
