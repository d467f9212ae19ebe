#pragma once

#include "fake_clock.h"
#include "modules/handwriting/handwriting_picture.h"
#include "patient_waits.h"
#include "started_task.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace HandwritingFixture {

// Runs the task to its end, waiting for it as long as any test waits.
inline bool finished(QCoro::Task<> task)
{
    const std::shared_ptr<bool> done = TestSupport::started(std::move(task));
    return QTest::qWaitFor([&] { return *done; }, TestSupport::patienceMs);
}

// What the pictures' share was handed, and the folder they are written to.
struct ShareLog
{
    struct Call
    {
        QStringList files;
        QString subject;
        QString text;
    };

    std::shared_ptr<QTemporaryDir> dir = std::make_shared<QTemporaryDir>();
    std::shared_ptr<QList<Call>> calls = std::make_shared<QList<Call>>();
    // The folder the pictures go to; a file there stands for one that cannot be made.
    std::shared_ptr<QString> folder = std::make_shared<QString>(dir->path());

    PictureShareTarget target() const
    {
        PictureShareTarget target;
        target.folder = [folder = folder] { return *folder; };
        target.share = [calls = calls](QStringList files, ShareUtils::ErrorCallback, ShareUtils::SuccessCallback
                                                                                         onSuccess,
                                       QString subject, QString text) -> QCoro::Task<std::optional<ShareResult>> {
            calls->append({files, subject, text});
            onSuccess();
            co_return ShareResult::Shared;
        };
        return target;
    }

    QStringList pictures() const { return QDir(dir->path()).entryList({QStringLiteral("*.png")}, QDir::Files); }
    QImage picture(int call) const { return QImage(calls->at(call).files.constFirst()); }
};

// Two shares started within one millisecond of `clock`, both run to their
// end: the pictures the folder holds then.
inline QStringList twoSharesAtOnce(FakeClock &clock, const ShareLog &log, const std::function<QCoro::Task<>()> &share)
{
    const std::shared_ptr<bool> first = TestSupport::started(share());
    const std::shared_ptr<bool> second = TestSupport::started(share());
    clock.advance(100);
    if (!QTest::qWaitFor([&] { return *first && *second; }, TestSupport::patienceMs))
        return {};
    return log.pictures();
}

} // namespace HandwritingFixture
