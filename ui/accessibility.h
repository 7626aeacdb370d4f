// How the window reads to a screen reader where Qt's own accessible interfaces fall short: the
// window is a frame whose children are the controls a user reads or reaches (no lines, no logo,
// no hidden or empty labels); the radio buttons are a named group; the type list is named by what
// it is and holds the chosen type as its text; a range of the data block reads as one phrase.
#pragma once

#include <QString>
#include <QWidget>

namespace fendu::ui {

// Installs the accessible interfaces of the window ("Form1"), of the type list (TypeList) and of
// a group of buttons (ButtonGroupBox).
// Once is enough; later calls do nothing.
void InstallAccessibleInterfaces();

// Leaves a widget that only draws (a line, a picture, a glyph whose meaning another label
// carries) out of the window's accessible tree.
void MarkDecorative(QWidget* widget);
bool IsDecorative(const QWidget* widget);

// A range as a data label shows it, its two ends apart by blanks where a tilde label shows
// through ("-150  1372℃"), as the phrase a screen reader reads: "-150 至 1372℃".
QString RangePhrase(const QString& range);

}  // namespace fendu::ui
