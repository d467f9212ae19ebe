/*
 * Runs each lifecycle hook at most once, guarded by flags; a close() before the next frame makes
 * the queued ready step do nothing.
 */
#include "controller.h"

#include "frame_scheduler.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcController, "queyan.Controller")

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
    // Set before the hook runs, so a close() made from inside onClose returns at once.
    m_closed = true;
    try {
        onClose();
    } catch (const std::exception &e) {
        qCCritical(lcController).noquote()
            << QString::fromUtf8(metaObject()->className()) + u".onClose: " + QString::fromUtf8(e.what());
    }
}

void Controller::update()
{
    Q_EMIT updated();
}
