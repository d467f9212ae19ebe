#pragma once

#include "base/api_client.h"

// Word-book and learning endpoints of the application server; they come
// with the word-book features.
class VocabularyApi : public ApiClient
{
public:
    using ApiClient::ApiClient;
};
