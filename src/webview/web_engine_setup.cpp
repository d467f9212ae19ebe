#include "web_engine_setup.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QPointer>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_PAGEOUT
#define MADV_PAGEOUT 21 // Linux 5.4; older kernels refuse it, which only leaves the pages
#endif

// Exported by Qt's GUI module; the application object calls it for the
// context it creates under Qt::AA_ShareOpenGLContexts.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {
QOpenGLContext *standIn = nullptr;

int viewsInUse = 0;
QPointer<QObject> idleTimer;

// The engine library's file pages that nothing writes to: dropping them
// loses nothing, the next use reads them again.
void pageOutEngineLibrary()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    qulonglong released = 0;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.contains("libQt6WebEngineCore"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        if (range.size() != 2 || fields.value(1).size() < 2 || fields.value(1).at(1) == 'w')
            continue;
        bool fromOk = false;
        bool toOk = false;
        const qulonglong from = range.at(0).toULongLong(&fromOk, 16);
        const qulonglong to = range.at(1).toULongLong(&toOk, 16);
        if (fromOk && toOk && to > from && madvise(reinterpret_cast<void *>(from), to - from, MADV_PAGEOUT) == 0)
            released += to - from;
    }
    if (released)
        LogUtils::printLog(QStringLiteral("WebEngineSetup"), QStringLiteral("网页引擎闲置，已交还其程序库的内存页"));
}

std::function<void()> &idleRelease()
{
    static std::function<void()> release = pageOutEngineLibrary;
    return release;
}

void dropStandIn()
{
    if (QOpenGLContext::globalShareContext() == standIn)
        qt_gl_set_global_share_context(nullptr);
    delete standIn;
    standIn = nullptr;
}
} // namespace

bool WebEngineSetup::usesSoftwareSceneGraph()
{
    const QString backend = qEnvironmentVariable("QT_QUICK_BACKEND", qEnvironmentVariable("QMLSCENE_DEVICE"));
    return backend == u"software" || backend == u"softwarecontext";
}

void WebEngineSetup::beforeApplication()
{
    // The sandbox cannot start as root; a user's own setting wins.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The software scene graph shares no context; one made for the engine
    // alone would load the GL driver at start.
    if (!usesSoftwareSceneGraph())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebEngineSetup::beforeFirstWebView()
{
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    // Never created: no GL driver is loaded for it. Released after the engine
    // has shut down (post routines run newest first).
    standIn = new QOpenGLContext;
    qt_gl_set_global_share_context(standIn);
    qAddPostRoutine(dropStandIn);
}

WebEngineSetup::ViewInUse::ViewInUse()
{
    ++viewsInUse;
    delete idleTimer.data();
}

WebEngineSetup::ViewInUse::~ViewInUse()
{
    if (--viewsInUse > 0 || !QCoreApplication::instance())
        return;
    delete idleTimer.data();
    idleTimer = Timers::after(idleReleaseMs, QCoreApplication::instance(), [] {
        if (viewsInUse == 0 && idleRelease())
            idleRelease()();
    });
}

void WebEngineSetup::setIdleRelease(std::function<void()> release)
{
    idleRelease() = release ? std::move(release) : std::function<void()>(pageOutEngineLibrary);
}
