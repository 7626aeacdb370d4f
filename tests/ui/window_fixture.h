// A shown Form1 whose notices are recorded, and the user's actions on it: focus a control, type,
// clear a box, choose a type, click a button. Every action goes through the focused widget, as
// a user's keystrokes do. Controls are named by their object names ("Text1", "Option7").
#pragma once

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

#include "form1.h"

// One notice and what the four boxes showed at the moment it opened.
struct RecordedNotice {
    QString message;
    QString text1, text2, text3, text4;
};

class RecordingNotices final : public Notices {
public:
    void show(const QString& message) override;

    QStringList Messages() const;
    void Clear() { notices.clear(); }

    const Form1* form = nullptr;
    std::vector<RecordedNotice> notices;
};

// Takes the addresses the window hands to the desktop, once installed as the handler of their
// scheme with QDesktopServices::setUrlHandler(scheme, catcher, "handle").
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void handle(const QUrl& url) { urls << url; }
};

// The window's controls and lines, each once: its own children, the radio buttons in place of
// the group that holds them for a screen reader.
QList<QWidget*> WindowControls(const Form1& form);

inline const QString kOutOfRange = QStringLiteral("超出使用范围！");
inline const QString kChooseType = QStringLiteral("请选择热电偶类型！");

// The nesting of the window's change and click handlers, measured from outside: every handler is
// the window's slot of one event signal of a control (Combo1's activation, a box's change, the
// radio group's click), so the handlers nest as the emissions of those signals do, which Qt's
// signal-spy hooks report as they start and end. The depth right now (0 between events) and the
// deepest reached since the count began or the last reset. Typing into a box of a pair reaches 2
// (the box's handler, then the partner's, stopped by its focus guard). One count at a time.
class HandlerNesting {
public:
    explicit HandlerNesting(const Form1& form);
    ~HandlerNesting();
    HandlerNesting(const HandlerNesting&) = delete;
    HandlerNesting& operator=(const HandlerNesting&) = delete;

    int depth() const { return depth_; }
    int maxDepth() const { return max_depth_; }
    void resetMaxDepth() { max_depth_ = depth_; }

private:
    struct Watched {
        const QObject* sender;
        int signal_index;  // among the signals of the sender's class and its bases
    };
    static void Begin(QObject* sender, int signal_index, void** arguments);
    static void End(QObject* sender, int signal_index);
    bool IsHandlerSignal(const QObject* sender, int signal_index) const;

    std::vector<Watched> watched_;
    int depth_ = 0;
    int max_depth_ = 0;
};

class ShownWindow {
public:
    // Creates the window with recorded notices (or real message boxes), shows it and waits until
    // it is exposed and active.
    explicit ShownWindow(bool real_message_boxes = false);

    Form1& form() { return *form_; }
    RecordingNotices& notices() { return notices_; }
    HandlerNesting& nesting() { return *nesting_; }

    template <typename T = QWidget>
    T* Control(const QString& name) const {
        return form_->findChild<T*>(name);
    }
    QLineEdit* Box(const QString& name) const { return Control<QLineEdit>(name); }
    QString TextOf(const QString& name) const;

    // Gives the control the keyboard focus as a click or a Tab would; false when the window's
    // focus did not arrive there.
    [[nodiscard]] bool Focus(const QString& name);

    // Focuses the box, empties it (select all, Backspace) and types the text key by key.
    [[nodiscard]] bool Type(const QString& box, const QString& text);
    // Focuses the box and empties it with one Backspace over the whole text.
    [[nodiscard]] bool Clear(const QString& box);
    // Types the text at the cursor of the focused widget, key by key.
    void KeysIntoFocus(const QString& text);

    // Chooses a thermocouple type: a click opens Combo1's list, the arrow keys and Enter choose
    // the letter.
    [[nodiscard]] bool ChooseType(const QString& letter);

    // Clicks a radio button with the mouse.
    void Click(const QString& name);

private:
    RecordingNotices notices_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<HandlerNesting> nesting_;
};
