#include "edge_tts_v2_downloader.h"

#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("EdgeTtsV2Downloader");

bool asksForMale(const QString &voice)
{
    const QString lower = voice.toLower();
    return (lower.contains(u"male") && !lower.contains(u"female")) || voice.contains(u"男");
}
} // namespace

std::optional<QString> EdgeTtsV2Downloader::getVoice(const QString &language, const QString &voice)
{
    const QString lang = language.toLower();
    if (!voice.isEmpty() && voice.contains(u'-')) {
        const QString lower = voice.toLower();
        if ((lang.startsWith(u"ru") && lower.contains(u"ru-ru")) || (lang.startsWith(u"zh") && lower.contains(u"zh-cn")))
            return voice;
        LogUtils::printLog(tag, u"语音 " + voice + u" 与语言 " + language + u" 不匹配，根据语言重新选择");
    }
    if (lang.startsWith(u"ru"))
        return asksForMale(voice) ? QStringLiteral("ru-RU-DmitryNeural") : QStringLiteral("ru-RU-SvetlanaNeural");
    if (lang.startsWith(u"zh"))
        return asksForMale(voice) ? QStringLiteral("zh-CN-YunxiNeural") : QStringLiteral("zh-CN-XiaoxiaoNeural");
    return std::nullopt;
}
