#pragma once

#include "base/api_client.h"
#include "modules/account/gender_option.h"

#include <QCoroTask>
#include <QList>
#include <optional>

// GET "/api/gender/options": the catalogue in one envelope. Its "success"
// decides; an answer whose data is missing reads as an empty catalogue, and
// one element of another kind fails the whole answer.
class GenderApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    QCoro::Task<ApiResult<QList<GenderOptionDto>>> getGenderOptions() const;
};

// The gender catalogue of the server, asked anew at every call (nothing is
// kept). Each operation gives nothing on any failure.
class GenderService
{
public:
    // nullptr: the shared client.
    explicit GenderService(HttpUtils *http = nullptr) : m_api(http) {}

    static GenderService &instance();

    QCoro::Task<std::optional<QList<GenderOptionDto>>> getAllGenderOptions() const;
    QCoro::Task<std::optional<QList<GenderCategory>>> getGenderOptionsByCategory() const;
    // The options whose name, else description, holds `keyword` (not trimmed) in any letter case.
    QCoro::Task<std::optional<QList<GenderOptionDto>>> searchGenderOptions(QString keyword) const;

private:
    GenderApi m_api;
};
