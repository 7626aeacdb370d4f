// The first-paint probe of the start-up benchmark, shared by the window's start-up program and
// by the minimal window it is measured against, so that both report the same moment the same
// way.
#pragma once

class QWidget;

namespace fendu::bench {

// Once the window has painted for the first time (the paint event and everything queued with it
// handled), prints one line to standard output and ends the application:
//
//     first-paint <CLOCK_MONOTONIC nanoseconds> vmhwm-kb <peak resident kB> size <w>x<h>
void ReportFirstPaint(QWidget* window);

}  // namespace fendu::bench
