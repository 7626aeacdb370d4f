// The window's notices: where they go (the Notices seam, which tests replace), the real modal
// message box, and whether the window activates itself when a notice has closed.
#pragma once

#include <QString>
#include <QWidget>

// Where the window's two notices ("超出使用范围！", "请选择热电偶类型！") go. show() must not
// return before the user has dismissed the notice; the window goes on with its handler afterwards.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void show(const QString& message) = 0;
};

namespace fendu::ui {

// Whether the window makes itself the active window once a notice has closed, for a window whose
// focus was on one of its controls before it. A window manager hands the focus back to the window
// when a notice closes, and the window must not activate itself then: while the window manager
// hands the focus on, the X server has it nowhere for a moment, and keys typed then are lost,
// though Qt already takes the window for active. Without a window manager nothing does, and the
// window takes the focus back itself. Either way Qt gives the focus to the control that had it
// when the window is active again.
bool ActivatesAfterNotice(bool control_had_focus, bool window_manager_runs);

// Whether a window manager runs on the X screen of the window: it owns the selection WM_S<n> of
// screen n. False off X.
bool WindowManagerRuns(const QWidget& window);

}  // namespace fendu::ui

// The real notice: a modal message box owned by the window, without icon, titled "提示", showing
// the message and one OK button. When it closes, the window and the control that had the focus
// have it again. Whether a window manager runs is asked of `window_manager_runs`, which tests
// replace.
class MessageBoxNotices final : public Notices {
public:
    using WindowManagerProbe = bool (*)(const QWidget& window);

    explicit MessageBoxNotices(
        QWidget* owner, WindowManagerProbe window_manager_runs = fendu::ui::WindowManagerRuns);
    void show(const QString& message) override;

private:
    QWidget* m_owner;
    WindowManagerProbe m_windowManagerRuns;
};
