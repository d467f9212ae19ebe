#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

// The speech the stress page uses: in the program the app's speech service
// (Ruzezon, the user's stored rate) and its clip preloader, fakes in tests.
struct StressSpeech
{
    // True when the text started playing.
    std::function<QCoro::Task<bool>(QString text)> speak;
    std::function<QCoro::Task<>()> stop;
    // The first 20 texts, one after another, at high priority.
    std::function<QCoro::Task<>(QStringList texts)> preloadBatch;
    // One text at high priority.
    std::function<QCoro::Task<>(QString text)> preload;

    static StressSpeech app();
};
