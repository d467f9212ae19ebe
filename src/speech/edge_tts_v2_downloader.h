#pragma once

#include <QString>

#include <optional>

// The second cloud speech server's client.
class EdgeTtsV2Downloader
{
public:
    // Its voice for the language: the given one when it names the language's
    // region, else by the gender the text asks for; none for other languages.
    static std::optional<QString> getVoice(const QString &language, const QString &voice);
};
