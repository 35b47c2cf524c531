#include "WebViewRendering.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <array>

namespace {

// Mesa's rasterisers and the one of the other drivers that fall back to the processor. Hardware
// drivers may name LLVM too (their shader compiler), so that alone says nothing.
constexpr std::array<const char*, 4> SoftwareRasterisers{"llvmpipe", "softpipe", "swrast",
                                                         "Software Rasterizer"};

// The renderer of the OpenGL that the application's shared context runs on; empty without one.
std::string SharedContextRenderer()
{
    QOpenGLContext* shared = QOpenGLContext::globalShareContext();
    if (!shared)
        return std::string();
    QOffscreenSurface surface;
    surface.setFormat(shared->format());
    surface.create();
    if (!shared->makeCurrent(&surface))
        return std::string();
    const auto* name = shared->functions()->glGetString(GL_RENDERER);
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    shared->doneCurrent();
    return renderer;
}

} // namespace

namespace WebViewRendering {

void ChooseForDesktop()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
        qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (IsSoftwareRasteriser(SharedContextRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

bool IsSoftwareRasteriser(const std::string& renderer)
{
    for (const char* name : SoftwareRasterisers) {
        if (renderer.find(name) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace WebViewRendering
