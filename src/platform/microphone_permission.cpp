/*
 * Answers microphone questions through a replaceable set of functions, kept in one function-local
 * static that lives as long as the process. Each operation looks up its own function and takes the
 * desktop path when that one is empty, so a backend may fill in just some of them. request()
 * without its own function goes through state(), so a backend that supplies only state answers
 * both.
 */
#include "microphone_permission.h"

#include <QAudioDevice>
#include <QLoggingCategory>
#include <QMediaDevices>

namespace {
Q_LOGGING_CATEGORY(lcMicrophonePermission, "queyan.MicrophonePermission")

MicrophonePermission::Backend &microphoneBackend()
{
    static MicrophonePermission::Backend current;
    return current;
}
} // namespace

QCoro::Task<Result<MicrophonePermission::State>> MicrophonePermission::state()
{
    // A copy: the backend may be replaced while this one runs.
    const auto chosen = microphoneBackend().state;
    if (!chosen)
        co_return fromInputDevices();
    Result<State> answer = co_await chosen();
    co_return answer;
}

QCoro::Task<Result<MicrophonePermission::State>> MicrophonePermission::request()
{
    const auto chosen = microphoneBackend().request;
    if (!chosen) {
        Result<State> answer = co_await state();
        co_return answer;
    }
    Result<State> answer = co_await chosen();
    co_return answer;
}

Status MicrophonePermission::openAppSettings()
{
    if (const auto chosen = microphoneBackend().openSettings)
        return chosen();
    qCInfo(lcMicrophonePermission) << "the desktop has no microphone setting per program: nothing to open";
    return Status::success();
}

// Passing a default-constructed Backend brings the desktop behaviour back.
MicrophonePermission::Backend MicrophonePermission::setBackend(Backend replacement)
{
    return std::exchange(microphoneBackend(), std::move(replacement));
}

MicrophonePermission::State MicrophonePermission::fromInputDevices()
{
    return QMediaDevices::audioInputs().isEmpty() ? State::denied : State::granted;
}
