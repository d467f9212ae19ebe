#pragma once

#include "fake_clock.h"
#include "framework/notice_center.h"
#include "platform/share_platform.h"
#include "toast_log.h"

#include <QSignalSpy>
#include <QStringList>

#include <memory>

// What the test classes of the declension query, the text check and the
// dialect map share.
namespace LanguageToolsTest {

using ShownToasts = TestSupport::ToastLog;

// A clock a day later than the last one made, so no toast of an earlier
// test counts as a repeat; no wait passes by itself.
inline std::unique_ptr<FakeClock> laterClock()
{
    static qint64 start = 1'700'000'000'000;
    start += 86'400'000;
    return std::make_unique<FakeClock>(start);
}

// What the program puts on the clipboard while it lives.
struct CopiedTexts
{
    QStringList texts;

    CopiedTexts()
    {
        SharePlatform::Backend backend;
        backend.copyText = [this](const QString &text) { texts.append(text); };
        SharePlatform::setBackend(backend);
    }
    ~CopiedTexts() { SharePlatform::setBackend({}); }
    CopiedTexts(const CopiedTexts &) = delete;
    CopiedTexts &operator=(const CopiedTexts &) = delete;
};

} // namespace LanguageToolsTest
