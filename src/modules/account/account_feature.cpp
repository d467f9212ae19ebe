/*
 * Builds the account feature: four routes to their pages, three of them with a lazily bound
 * controller, and a hook for signing in. The deletion route has no binding because its page makes
 * its own DeleteAccountFlow. The hook removes the stored mark that
 * DeleteAccountFlow::submitRequest writes once a request is accepted.
 */
#include "account_feature.h"

#include "base/sp_service.h"
#include "framework/registry.h"
#include "modules/account/change_email_controller.h"
#include "modules/account/delete_account_flow.h"
#include "modules/account/my_audio_controller.h"
#include "modules/account/profile_edit_controller.h"

Feature accountFeature()
{
    Feature feature(QStringLiteral("Queyan.Account"));
    feature.routes = {
        feature.route(QStringLiteral("/delete-account-flow"), QStringLiteral("注销账号"), QStringLiteral("DeleteAccountFlowPage")),
        feature.route(QStringLiteral("/mine/profile-edit"), QStringLiteral("编辑个人资料"), QStringLiteral("ProfileEditPage"),
            {makeBinding({bind::lazy<ProfileEditController>()})}),
        feature.route(QStringLiteral("/change-email"), QStringLiteral("修改邮箱"), QStringLiteral("ChangeEmailPage"),
            {makeBinding({bind::lazy<ChangeEmailController>()})}),
        feature.route(QStringLiteral("/my-audio"), QStringLiteral("我的音频"), QStringLiteral("MyAudioPage"),
            {makeBinding({bind::lazy<MyAudioController>()})}),
    };
    // Signing in again withdraws a deletion request, as its page promised.
    feature.onSignIn = []() -> QCoro::Task<> {
        if (SpService *store = SpService::to())
            DeleteAccountFlow::storedPending.remove(store);
        // Nothing here is awaited, so this statement alone makes the lambda a coroutine that
        // returns a task.
        co_return;
    };
    return feature;
}
