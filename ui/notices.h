// The window's notices: where they go (the Notices seam, which tests replace), the real modal
// message box, and where the focus goes when a notice has closed.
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

// The real notice: a modal message box owned by the window, without icon, titled "提示", showing
// the message and one OK button. When it closes, the focus goes back to the control of the window
// that had it.
class MessageBoxNotices final : public Notices {
public:
    explicit MessageBoxNotices(QWidget* owner);
    void show(const QString& message) override;

private:
    QWidget* m_owner;
};

namespace fendu::ui {

// What the window does once a notice has closed, for the control that had the focus before it.
struct FocusAfterNotice {
    bool activate_window = false;  // the window makes itself the active window
    bool focus_control = false;    // the control gets the focus back
};

// A window manager hands the focus back to the window when a notice closes, and the window must
// not activate itself then: while the window manager hands the focus on, the X server has it
// nowhere for a moment, and keys typed then are lost, though Qt already takes the window for
// active. Without a window manager nothing does, and the window takes the focus back itself.
FocusAfterNotice FocusAfterNoticeCloses(bool control_had_focus, bool window_manager_runs);

// Whether a window manager runs on the X screen of the window: it owns the selection WM_S<n> of
// screen n. False off X.
bool WindowManagerRuns(const QWidget& window);

}  // namespace fendu::ui
