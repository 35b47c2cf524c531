#pragma once

#include <string>

// How the windows put together what the web engine draws. Where the desktop's OpenGL is a
// software rasteriser (a virtual display, a remote desktop, a machine without a graphics driver),
// web views are composed by Qt Quick's software renderer instead: the engine draws in software
// there either way, and composing its frames through an emulated OpenGL only adds shader
// compiling on the thread that also runs the engine's navigation, which held the first page back
// by a few hundred milliseconds. A desktop with a graphics driver keeps OpenGL.
namespace WebViewRendering {

// After the application object, before the first web view. A renderer chosen in the environment
// (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left as it is.
void ChooseForDesktop();

// Whether an OpenGL renderer name (GL_RENDERER) is one of the software rasterisers.
bool IsSoftwareRasteriser(const std::string& renderer);

} // namespace WebViewRendering
