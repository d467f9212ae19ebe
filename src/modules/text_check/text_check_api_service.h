#pragma once

#include "base/api_client.h"

// The text check endpoints over the shared application-server client.
class TextCheckApiService : public ApiClient
{
public:
    using ApiClient::ApiClient;
};
