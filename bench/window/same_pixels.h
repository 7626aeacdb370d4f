// The same-pixels floor of the window's start-up: a plain Qt window, built without any of the
// program's code, that shows what Form1 shows when it opens, pixel for pixel: the 24 lines, the
// 41 controls with their captions in the faces, pixel sizes and colours they end up with on
// Debian (the caption fitting's results written out), the logo, and the window icon where the
// platform hands it to a desktop: Qt's own icon from files decodes every size as it is made, where
// Form1's decodes a size only when the platform asks for it (none offscreen, every one on X11).
// fendu_bench_same_pixels checks the "pixel for pixel" against the real window.
#pragma once

#include <QWidget>

namespace fendu::bench {

// Makes `window` the same-pixels window: size, title, icon, lines and controls, the focus on the
// type list. Needs the pictures of bench/window/CMakeLists.txt (:/floor/...).
void BuildSamePixelsWindow(QWidget& window);

}  // namespace fendu::bench
