/*
 * Answers for a desktop without the client: registering succeeds without effect.
 */
#include "wechat_sdk.h"

QCoro::Task<Status> WeChatSdk::registerApp(QString, QString)
{
    co_return Status::success();
}

QCoro::Task<Result<bool>> WeChatSdk::isWeChatInstalled()
{
    co_return false;
}
