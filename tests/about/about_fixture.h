#pragma once

#include "fake_clock.h"
#include "framework/registry.h"
#include "platform/package_info.h"
#include "test_support.h"

#include <QByteArray>
#include <QDateTime>

#include <memory>

namespace AboutFixture {

inline const QByteArray accessCodeVariable = "QUEYAN_DEVELOPER_ACCESS_CODE";

// A clock an hour after the previous test's, so no toast is taken for a
// repeat of one the previous test showed.
inline std::unique_ptr<FakeClock> laterClock()
{
    static qint64 start = QDateTime::currentMSecsSinceEpoch();
    start += 3600 * 1000;
    return std::make_unique<FakeClock>(start);
}

// The package texts start-up reads, for the version lines.
struct PackageVersion
{
    explicit PackageVersion(const QString &version, const QString &build)
    {
        PackageInfo::app() = {QStringLiteral("queyan"), version, build};
    }
    ~PackageVersion() { PackageInfo::app() = before; }
    PackageInfo before = PackageInfo::app();
};

// The developer access code for one test, unset again after it.
struct AccessCode
{
    explicit AccessCode(const QByteArray &code)
    {
        if (code.isNull())
            qunsetenv(accessCodeVariable);
        else
            qputenv(accessCodeVariable, code);
    }
    ~AccessCode() { qunsetenv(accessCodeVariable); }
};

} // namespace AboutFixture
