/*
 * Loads one log file for the log page across two turns of the loop: setFilePath resets the state
 * and queues read(), which ends in text or in failed. The input page's log lines are written here
 * too.
 */
#include "dev_log_reader.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QFile>

void DevLogReader::setFilePath(const QString &path)
{
    // The same path again is a no-op, so it does not reread the file.
    if (path == m_filePath)
        return;
    m_filePath = path;
    Q_EMIT filePathChanged();
    setLoading(true);
    setFailed(false);
    setText(QString());
    // The page shows its loading ring before the read holds the loop.
    Timers::nextTurn(this, [this] { read(); });
}

void DevLogReader::read()
{
    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly)) {
        setText(QString::fromUtf8(file.readAll()));
    } else {
        setFailed(true);
    }
    setLoading(false);
}

namespace {
const QString testInputTag = QStringLiteral("test_inut_page");
} // namespace

void DevLogQml::inputChanged(const QString &text)
{
    LogUtils::printLog(testInputTag, u"输入内容：" + text);
}

void DevLogQml::submitted()
{
    LogUtils::printLog(testInputTag, QStringLiteral("提交按钮被点击"));
}
