#include "controller.h"

#include "frame_scheduler.h"
#include "utils/log_utils.h"

#include <exception>

void Controller::start()
{
    if (m_initialized)
        return;
    m_initialized = true;
    onInit();
    FrameScheduler::afterNextFrame(this, [this] {
        if (m_closed || m_ready)
            return;
        m_ready = true;
        onReady();
    });
}

void Controller::close()
{
    if (m_closed)
        return;
    m_closed = true;
    try {
        onClose();
    } catch (const std::exception &e) {
        LogUtils::printErrorStack(QString::fromUtf8(e.what()), LogUtils::currentStack(),
                                  QString::fromUtf8(metaObject()->className()) + u".onClose");
    }
}

void Controller::update()
{
    Q_EMIT updated();
}
