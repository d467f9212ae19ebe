#pragma once

#include "framework/result.h"

#include <QCoroTask>

#include <functional>

// The microphone permission. The desktop keeps none per program: the
// microphone counts as granted while the sound system offers an input
// device and as denied while it offers none; asking reads that again, and
// there is no settings page of the program's own to open (it is only logged).
class MicrophonePermission
{
public:
    enum class State { granted, denied, permanentlyDenied, other };

    // What the three operations go through; an empty function is the desktop's own.
    struct Backend
    {
        std::function<QCoro::Task<Result<State>>()> state{};
        std::function<QCoro::Task<Result<State>>()> request{};
        std::function<Status()> openSettings{};
    };

    static QCoro::Task<Result<State>> state();
    static QCoro::Task<Result<State>> request();
    static Status openAppSettings();

    // Replaces the backend; returns the one it replaces.
    static Backend setBackend(Backend backend);

    // Granted while an audio input device exists.
    static State fromInputDevices();
};
