#pragma once

#include "base/model/api_response.h"

#include <functional>
#include <type_traits>

// How the answers of one endpoint say whether they succeeded. The endpoint
// names its policy once, in its decoder (Envelope:: below); the result
// carries it, and ApiResult::isSuccess() asks it. Callers read no status
// field themselves.
//
//   policy                 a 2xx answer succeeds when                      status fields  payload
//   Strict                 "code" is 2000                                  strict         "data" (1)
//   SuccessFlag            "success" is true (the code is not consulted)   strict         "data" (1)
//   SuccessFlagAnd2000     "success" is true and "code" 2000               strict         "data" (1)
//   SuccessFlagAnd0Or2000  "success" is true and "code" 0 or 2000          strict         "data" (1)
//   CodeZeroOr2000         "code" is 0 or 2000                             strict         "data" (1)
//   ZeroOr2000             "success" is true where there is one, else      lenient        the whole body (2)
//                          "code" is 0 or 2000
//   Lenient                a "code", where there is one, is 2000           lenient        the whole body (2)
//   WholeBody              its payload could be read: no envelope          none           the whole body (3)
//
// (1) Read by the envelope readers of base/model (ApiResponse<T>::object,
//     list, simple, hint, the factories); a status field of another kind
//     fails the whole answer. Every answer with a body is read.
// (2) A status field of another kind fails nothing: "success" of another
//     kind is false, a "code" of another kind is no code that succeeds, a
//     "message" of another kind is none. The payload reader gets the whole
//     body when the envelope says success, or when the body is no JSON object
//     (no envelope: the reader alone decides). JSON null is no body.
// (3) Only 2xx answers are read: an error page is nobody's payload.
enum class ApiPolicy : quint8 {
    Strict,
    SuccessFlag,
    SuccessFlagAnd2000,
    SuccessFlagAnd0Or2000,
    CodeZeroOr2000,
    ZeroOr2000,
    Lenient,
    WholeBody,
};

// The reading of one endpoint's answers: its policy and the reader of a body
// that came (nullopt: JSON null). A failure means nothing of it could be read.
template<typename T>
struct ApiDecoder
{
    ApiPolicy policy = ApiPolicy::Strict;
    std::function<Result<ApiResponse<T>>(const std::optional<Json> &)> read;
};

namespace Envelope {

// The payload type of an envelope reader and of a payload reader.
template<typename Read>
using EnvelopeData = typename ResultValue<std::invoke_result_t<Read, const std::optional<Json> &>>::type::Payload;
template<typename Read>
using PayloadData = typename ResultValue<std::invoke_result_t<Read, const Json &>>::type;

// Whether the status fields say success under `policy` (WholeBody: never).
bool statusAccepts(ApiPolicy policy, const BaseModel &status);
// The status fields of an object read as the lenient policies read them.
BaseModel lenientStatus(const Json &object);
// Whether a body that came is read at all: see the table above.
bool reads(ApiPolicy policy, bool ok, bool isNull);
// Whether an object is an envelope by its keys: it holds both "code" and
// "data", null or not. For the endpoints that answer either an envelope or
// the bare record.
bool hasEnvelopeKeys(const Json &object);

template<typename T>
bool accepts(ApiPolicy policy, const ApiResponse<T> &response)
{
    if (policy == ApiPolicy::WholeBody || response.bareBody)
        return response.data.has_value();
    return statusAccepts(policy, response);
}

template<ApiPolicy policy, typename Read>
ApiDecoder<EnvelopeData<Read>> withEnvelope(Read read)
{
    return {policy, std::move(read)};
}

template<ApiPolicy policy, typename Read>
ApiDecoder<PayloadData<Read>> withBody(Read payload)
{
    using T = PayloadData<Read>;
    return {policy, [payload = std::move(payload)](const std::optional<Json> &json) -> Result<ApiResponse<T>> {
                ApiResponse<T> response;
                if (policy == ApiPolicy::WholeBody) {
                    if (!json)
                        return Result<ApiResponse<T>>::failure(BaseModel::emptyMessage);
                    response.bareBody = true;
                } else if (json->is_object()) {
                    static_cast<BaseModel &>(response) = lenientStatus(*json);
                } else {
                    response.bareBody = true;
                }
                if (response.bareBody || statusAccepts(policy, response)) {
                    Result<T> read = payload(*json);
                    if (read)
                        response.data = std::move(read.value());
                    else
                        response.dataError = read.error();
                }
                return response;
            }};
}

// The decoder of one policy. The first five take an envelope reader of
// base/model, the lenient ones a reader of the whole body into the record
// (Result<T>(const Json &)):
//   post(u"/api/auth/login"_qs, body, Envelope::strict(&UserModelFactory::fromJson))
//   post(u"/api/favorites/words/list"_qs, body, Envelope::zeroOr2000(&FavoriteAnswers::WordPage::fromBody))
template<ApiPolicy policy>
struct Decoder
{
    template<typename Read>
    auto operator()(Read read) const
    {
        if constexpr (policy == ApiPolicy::ZeroOr2000 || policy == ApiPolicy::Lenient
                      || policy == ApiPolicy::WholeBody)
            return withBody<policy>(std::move(read));
        else
            return withEnvelope<policy>(std::move(read));
    }
};
inline constexpr Decoder<ApiPolicy::Strict> strict{};
inline constexpr Decoder<ApiPolicy::SuccessFlag> successFlag{};
inline constexpr Decoder<ApiPolicy::SuccessFlagAnd2000> successFlagAnd2000{};
inline constexpr Decoder<ApiPolicy::SuccessFlagAnd0Or2000> successFlagAnd0Or2000{};
inline constexpr Decoder<ApiPolicy::CodeZeroOr2000> codeZeroOr2000{};
inline constexpr Decoder<ApiPolicy::ZeroOr2000> zeroOr2000{};
inline constexpr Decoder<ApiPolicy::Lenient> lenient{};
inline constexpr Decoder<ApiPolicy::WholeBody> wholeBody{};

} // namespace Envelope
