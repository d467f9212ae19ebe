#include "web_engine_setup.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <unistd.h>

// Exported by Qt's GUI module; the application object calls it for the
// context it creates under Qt::AA_ShareOpenGLContexts.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {
QOpenGLContext *standIn = nullptr;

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
