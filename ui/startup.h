// What the program does before its window: it answers the command line on the terminal, and it
// opens the display or says in one line why it cannot; then it shows the window.
#pragma once

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace fendu::ui {

// The program from its command line to the end of its event loop: the command line answered on
// the terminal, or the display opened and the window shown. `before_show`, when given, gets the
// window just before it is shown. Returns the exit status.
int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& before_show = {});

// Reads the command line, which knows --help (-h) and --version (-v) and nothing else, without
// needing a display. Returns the exit status when the command line was answered on the terminal
// (help or version on stdout: 0; a one-line error on stderr: 2), or nothing when the window is
// to open. The application's name and version must be set before.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// Creates the application. When no display can be opened it writes
// "fendu: cannot open a display: <reason>" to stderr and ends the process with status 1.
// Qt's messages while it opens the display are held back and passed on once it has.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char* argv[]);

}  // namespace fendu::ui
