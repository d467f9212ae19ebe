/*
 * Decides by the endpoint's policy whether an answer succeeded and whether its body is read. For
 * ZeroOr2000 and Lenient, withBody in the header builds the status of an object body with
 * lenientStatus and asks statusAccepts before it runs the payload reader. The finished response is
 * judged by accepts, which comes back to the same statusAccepts.
 */
#include "envelope.h"

namespace {
bool isLenient(ApiPolicy policy)
{
    return policy == ApiPolicy::ZeroOr2000 || policy == ApiPolicy::Lenient;
}
} // namespace

namespace Envelope {

bool statusAccepts(ApiPolicy policy, const BaseModel &status)
{
    // An unset flag compares unequal to true, so a missing "success" counts as no.
    const bool flag = status.success == true;
    const bool zeroOr2000 = status.hasCode(0) || status.hasCode(BaseModel::successCode);
    switch (policy) {
    case ApiPolicy::Strict:
        return status.isSuccess();
    case ApiPolicy::SuccessFlag:
        return flag;
    case ApiPolicy::SuccessFlagAnd2000:
        return flag && status.isSuccess();
    case ApiPolicy::SuccessFlagAnd0Or2000:
        return flag && zeroOr2000;
    case ApiPolicy::CodeZeroOr2000:
        return zeroOr2000;
    case ApiPolicy::ZeroOr2000:
        // A flag that is present outranks the code: false with code 2000 is refused.
        return status.success ? flag : zeroOr2000;
    case ApiPolicy::Lenient:
        return !status.code || status.isSuccess();
    case ApiPolicy::WholeBody:
        // accepts judges a whole body by its payload and returns before it would ask here.
        return false;
    }
    return false;
}

BaseModel lenientStatus(const Json &object)
{
    BaseModel status;
    // Present but of another kind (null included): a flag that says no.
    if (const auto success = object.find("success"); success != object.end())
        status.success = success->is_boolean() && success->get<bool>();
    // A code of another kind is none that succeeds.
    if (const auto code = object.find("code"); code != object.end() && !code->is_null()) {
        // Other kinds become emptyCode instead of staying unset, because Lenient accepts an unset
        // code: the text "2000" is refused, while null passes as no code.
        if (code->is_number_integer())
            status.code = JsonNumber::ofInteger(code->get<qint64>());
        else if (code->is_number())
            status.code = JsonNumber::ofReal(code->get<double>());
        else
            status.code = JsonNumber::ofInteger(BaseModel::emptyCode);
    }
    if (const auto message = object.find("message"); message != object.end() && message->is_string())
        status.message = toQString(message->get<std::string>());
    return status;
}

bool hasEnvelopeKeys(const Json &object)
{
    return object.is_object() && object.contains("code") && object.contains("data");
}

bool reads(ApiPolicy policy, bool ok, bool isNull)
{
    if (policy == ApiPolicy::WholeBody)
        return ok;
    // withBody dereferences the JSON under the two lenient policies without a check, so a null
    // must be turned away here first.
    return !(isNull && isLenient(policy));
}

} // namespace Envelope
