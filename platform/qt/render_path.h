#pragma once
// How the web views draw. Qt WebEngine hands its frames to Qt Quick; with an
// OpenGL that the processor draws (Mesa's llvmpipe, as on machines and
// virtual desktops without a GPU, or none at all) the OpenGL path costs more
// than it gives: every repaint of any control recomposes the whole window
// through it, and its threads and surfaces take memory. There the software
// scene graph draws instead, which repaints only what changed. Where the
// machine has no GPU device at all, OpenGL is never loaded (Mesa's llvmpipe
// alone maps some 30 MiB into the program).

namespace velora::platform::qt {

// Whether the machine has no GPU device node (DRM, NVIDIA or WSL's): OpenGL
// could only be drawn by the processor.
bool NoGpuDevice();

// Whether OpenGL is drawn by the processor or missing. Needs the
// QGuiApplication.
bool OpenGlIsSoftware();

// Before the QGuiApplication: the software scene graph where there is no GPU
// device, else OpenGL contexts shared as Qt WebEngine needs them (the path is
// then chosen by ChooseRenderPath).
void PrepareRenderPath();

// Once, after the QGuiApplication and before the first web view: the
// software scene graph where OpenGL is drawn by the processor.
void ChooseRenderPath();

}  // namespace velora::platform::qt
