#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>

#include <optional>

// The shared enums of the speech services. An engine is stored by its name
// ("edgeTtsV2"); log lines write the qualified form ("TtsEngineType.edgeTtsV2").
namespace Tts {
Q_NAMESPACE

// In this order; the order decides which name matches first when loading.
enum class TtsEngineType { system, edgeTts, edgeTtsV2, qwenTts, wordsTtsApi, sherpaOnnx };
Q_ENUM_NS(TtsEngineType)

enum class TtsState { stopped, playing, paused };
Q_ENUM_NS(TtsState)

enum class TtsRequestPriority { critical, high, normal, low };
Q_ENUM_NS(TtsRequestPriority)

// The preloader's urgency, most urgent first.
enum class TtsPreloadPriority { critical, high, normal, low };
Q_ENUM_NS(TtsPreloadPriority)

// "edgeTtsV2"
template<typename E>
QString name(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// "TtsEngineType.edgeTtsV2"
template<typename E>
QString qualifiedName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().name()) + u'.' + name(value);
}

// The engine whose name is exactly `text` (case-sensitive), in declaration order.
std::optional<TtsEngineType> engineTypeFromName(const QString &text);

constexpr TtsEngineType defaultEngineType = TtsEngineType::edgeTtsV2;
} // namespace Tts

using Tts::TtsEngineType;
using Tts::TtsPreloadPriority;
using Tts::TtsRequestPriority;
using Tts::TtsState;
