// Fitting a caption (a label's or a radio button's text) into the window when its substitute face
// is wider or taller than the designed one.
#pragma once

#include <QWidget>

#include "form1_layout.h"

namespace fendu::ui {

// Gives the control, which shows its caption already, the font and the box of its row such that
// the caption's ink is whole and stays off the lines and the neighbouring controls.
//
// The control starts from its design box and its designed font. Where the text needs more room,
// the box grows away from its alignment edge (a label also downwards, a radio button evenly about
// its middle), as long as the ink crosses no line and no control beside it; where it would, the
// font takes the largest whole pixel size at which the ink, measured at the designed size and
// scaled in proportion, crosses nothing, and is measured again to verify it (a further step only
// where it still crosses). A control counts as beside the caption when the two design boxes do not
// overlap already: the design lays the type letter on " 型分度" and the tildes into the range
// texts on purpose. An opaque caption covers the lines under its design box by design.
void FitCaption(QWidget* control, const ControlRow& row);

}  // namespace fendu::ui
