/*
 * Turns stored speech settings into what a settings panel can show, and slider positions back into
 * stored numbers. The percent functions clamp to a slider's range and replace unusable values,
 * while the two reverse functions are plain arithmetic without limits. The text lookups fall back
 * to the raw id or code when they have no label. voiceChoices joins the engine factory's id tables
 * with these name lookups, so an id missing from a lookup still gets a row. The only lasting data
 * are constant tables built on first use, so calls need no order.
 */
#include "tts_settings_tables.h"

#include "speech/tts_engine_factory.h"

#include <QHash>

#include <cmath>

namespace TtsSettingsTables {

namespace {
// A factor that is not above 0 (or not a number) shows the fallback.
double factorPercent(double value, double low, double high, double fallback)
{
    // Written as a negated comparison because every comparison with NaN is false: "value <= 0"
    // would let NaN through, and std::clamp would then return it.
    if (!(value > 0))
        return fallback;
    return std::clamp(value * 100, low, high);
}
} // namespace

double ratePercent(double rate)
{
    // Both infinities show 50 as well, unlike in factorPercent, where positive infinity ends at
    // the upper limit.
    if (!std::isfinite(rate))
        return 50;
    // A rate of 0 sits at 50 and 1 at 100. The limits correspond to rates from -0.8 to 3, so -1
    // gives 0 and is shown as 10.
    return std::clamp(rate * 50 + 50, 10.0, 200.0);
}

double volumePercent(double volume)
{
    // 0.05 is raised to 10, but a stored 0 counts as unusable and shows 100.
    return factorPercent(volume, 10, 100, 100);
}

double pitchPercent(double pitch)
{
    return factorPercent(pitch, 50, 200, 80);
}

double playbackSpeedPercent(double speed)
{
    return factorPercent(speed, 25, 200, 80);
}

double rateFromPercent(double percent)
{
    // Inverts ratePercent inside its limits: 75 gives 0.5. A clamped rate does not come back: -1
    // shows as 10, which converts to -0.8.
    return (percent - 50) / 50;
}

double factorFromPercent(double percent)
{
    return percent / 100;
}

const QList<EngineTile> &engineTiles()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. List order is the order callers receive.
    static const QList<EngineTile> tiles{
        {TtsEngineType::system, QStringLiteral("系统"), QStringLiteral("设备自带TTS"), QStringLiteral("phone_android")},
        {TtsEngineType::edgeTts, QStringLiteral("云端"), QStringLiteral("语速较快（旧版）"), QStringLiteral("cloud")},
        {TtsEngineType::edgeTtsV2, QStringLiteral("默认"), QStringLiteral("默认，更稳定"), QStringLiteral("cloud_queue")},
        {TtsEngineType::sherpaOnnx, QStringLiteral("离线"), QStringLiteral("离线真人无延迟"), QStringLiteral("offline_bolt")},
        {TtsEngineType::wordsTtsApi, QStringLiteral("有道"), QStringLiteral("网易有道音色"), QStringLiteral("school")},
        {TtsEngineType::qwenTts, QStringLiteral("真人"), QStringLiteral("超拟人发音"), QStringLiteral("graphic_eq")},
    };
    return tiles;
}

QString edgeVoiceName(const QString &voice)
{
    static const QList<QPair<QString, QString>> names{
        {QStringLiteral("Svetlana"), QStringLiteral("俄语女声 (Svetlana)")},
        {QStringLiteral("Dmitry"), QStringLiteral("俄语男声 (Dmitry)")},
        {QStringLiteral("Xiaoxiao"), QStringLiteral("中文女声 (晓晓)")},
        {QStringLiteral("Yunxi"), QStringLiteral("中文男声 (云希)")},
    };
    // Matches a case-sensitive part of the id, since full ids carry more than the name:
    // "ru-RU-SvetlanaNeural" contains "Svetlana". The first hit wins, so a fragment contained in
    // another must stand after it.
    for (const auto &[fragment, name] : names) {
        if (voice.contains(fragment))
            return name;
    }
    return voice;
}

QString wordsVoiceName(const QString &language, const QString &voice)
{
    static const QHash<QString, QHash<QString, QString>> names{
        {QStringLiteral("ru"),
            {{QStringLiteral("exiaomei"), QStringLiteral("俄小美（女）")},
                {QStringLiteral("exiaoshuai"), QStringLiteral("俄小帅（男）")}}},
        {QStringLiteral("zh"),
            {{QStringLiteral("youxiaoqin"), QStringLiteral("优小琴")},
                {QStringLiteral("youxiaoxun"), QStringLiteral("优小循")}}},
    };
    // An unknown language yields an empty inner table, and the second lookup then returns the id
    // itself. An id listed under one language is therefore not translated under another.
    return names.value(language).value(voice, voice);
}

QString qwenVoiceName(const QString &voice)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("Cherry"), QStringLiteral("芊悦 (Cherry)")},
        {QStringLiteral("Ethan"), QStringLiteral("晨煦 (Ethan)")},
        {QStringLiteral("Nofish"), QStringLiteral("不吃鱼 (Nofish)")},
        {QStringLiteral("Jennifer"), QStringLiteral("詹妮弗 (Jennifer)")},
        {QStringLiteral("Ryan"), QStringLiteral("甜茶 (Ryan)")},
        {QStringLiteral("Katerina"), QStringLiteral("卡捷琳娜 (Katerina)")},
        {QStringLiteral("Elias"), QStringLiteral("墨讲师 (Elias)")},
        {QStringLiteral("Jada"), QStringLiteral("上海-阿珍 (Jada)")},
        {QStringLiteral("Dylan"), QStringLiteral("北京-晓东 (Dylan)")},
        {QStringLiteral("Sunny"), QStringLiteral("四川-晴儿 (Sunny)")},
        {QStringLiteral("Li"), QStringLiteral("南京-老李 (Li)")},
        {QStringLiteral("Marcus"), QStringLiteral("陕西-秦川 (Marcus)")},
        {QStringLiteral("Roy"), QStringLiteral("闽南-阿杰 (Roy)")},
        {QStringLiteral("Peter"), QStringLiteral("天津-李彼得 (Peter)")},
        {QStringLiteral("Rocky"), QStringLiteral("粤语-阿强 (Rocky)")},
        {QStringLiteral("Kiki"), QStringLiteral("粤语-阿清 (Kiki)")},
        {QStringLiteral("Eric"), QStringLiteral("四川-程川 (Eric)")},
    };
    return names.value(voice, voice);
}

VoiceChoices voiceChoices(TtsEngineType engine, const QString &language)
{
    VoiceChoices choices;
    // A language without voices leaves the list empty, and so does an engine value that matches no
    // case.
    switch (engine) {
    case TtsEngineType::edgeTts:
    case TtsEngineType::edgeTtsV2:
        for (const QString &id : TtsEngineFactory::getAvailableEdgeTtsVoices().value(language))
            choices.append({id, edgeVoiceName(id)});
        break;
    case TtsEngineType::system:
        if (language == u"ru")
            choices.append({QStringLiteral("ru-RU-voice"), QStringLiteral("俄语系统语音")});
        else if (language == u"zh")
            choices.append({QStringLiteral("zh-CN-voice"), QStringLiteral("中文系统语音")});
        break;
    case TtsEngineType::wordsTtsApi:
        for (const QString &id : TtsEngineFactory::wordsVoiceTable().value(language))
            choices.append({id, wordsVoiceName(language, id)});
        break;
    case TtsEngineType::qwenTts:
        for (const QString &id : TtsEngineFactory::qwenVoiceTable().value(language))
            choices.append({id, qwenVoiceName(id)});
        break;
    // Offline models are picked by variant key instead, through offlineVariants.
    case TtsEngineType::sherpaOnnx:
        break;
    }
    return choices;
}

QString languageLabel(const QString &language)
{
    if (language == u"ru")
        return QStringLiteral("俄语 (ru)");
    if (language == u"zh")
        return QStringLiteral("中文 (zh)");
    return language;
}

VoiceChoices offlineVariants(const QString &language)
{
    // These keys are compared again in offlineModelSubtitle; a Russian variant added only here
    // would be labelled there as irina.
    if (language == u"ru")
        return {{QStringLiteral("irina"), QStringLiteral("irina（默认）")},
            {QStringLiteral("ruslan"), QStringLiteral("ruslan（备用）")},
            {QStringLiteral("dmitri"), QStringLiteral("dmitri（备用）")}};
    return {{QStringLiteral("default"), QStringLiteral("默认")}, {QStringLiteral("alt"), QStringLiteral("备用")}};
}

QString offlineModelSubtitle(const QString &language, const QString &variant)
{
    if (language == u"ru") {
        if (variant == u"ruslan" || variant == u"dmitri")
            return u"俄语模型：" + variant;
        // Any other key, an empty one or "alt" included, reads as the default model.
        return QStringLiteral("俄语模型：irina（默认）");
    }
    if (language == u"zh")
        return variant == u"alt" ? QStringLiteral("中文模型：备用") : QStringLiteral("中文模型：默认");
    return QStringLiteral("当前语言不支持切换");
}

} // namespace TtsSettingsTables
