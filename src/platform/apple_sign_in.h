#pragma once

#include "framework/result.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

// What an Apple ID authorisation returns.
struct AppleIdCredential
{
    std::optional<QString> userIdentifier;
    std::optional<QString> email;
    QString authorizationCode;
    QString identityToken;
};

// Sign in with Apple. This desktop has no such authorisation: the default
// answers "not available" and never asks for a credential. Tests install
// their own.
class AppleSignIn
{
public:
    virtual ~AppleSignIn() = default;

    virtual QCoro::Task<Result<bool>> isAvailable() = 0;
    // Asks for the scopes e-mail and full name.
    virtual QCoro::Task<Result<AppleIdCredential>> requestCredential() = 0;

    static std::shared_ptr<AppleSignIn> current();
    // Returns the one it replaces; nullptr restores the default.
    static std::shared_ptr<AppleSignIn> setCurrent(std::shared_ptr<AppleSignIn> signIn);
};
