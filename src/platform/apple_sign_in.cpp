/*
 * Holds one process-wide sign-in object behind a function-local static, which is created on first
 * use as an implementation that reports itself unavailable. Reading and replacing both go through
 * the same reference.
 */
#include "apple_sign_in.h"

namespace {
class UnavailableAppleSignIn : public AppleSignIn
{
public:
    QCoro::Task<Result<bool>> isAvailable() override { co_return false; }
    QCoro::Task<Result<AppleIdCredential>> requestCredential() override
    {
        co_return Result<AppleIdCredential>::failure(QStringLiteral("Apple 登录在此平台不可用"));
    }
};

std::shared_ptr<AppleSignIn> &installedSignIn()
{
    static std::shared_ptr<AppleSignIn> signIn = std::make_shared<UnavailableAppleSignIn>();
    return signIn;
}
} // namespace

std::shared_ptr<AppleSignIn> AppleSignIn::current()
{
    return installedSignIn();
}

std::shared_ptr<AppleSignIn> AppleSignIn::setCurrent(std::shared_ptr<AppleSignIn> signIn)
{
    std::shared_ptr<AppleSignIn> previous = installedSignIn();
    // A null argument installs a fresh default, so current() never returns null.
    installedSignIn() = signIn ? std::move(signIn) : std::make_shared<UnavailableAppleSignIn>();
    return previous;
}
