// Tells a screen reader what a conversion did while the user types, once the typing pauses: the
// message the window model gives, the value the partner box now shows ("热电势 4.095 mV") or that
// the entry was emptied as out of range.
//
// The message is said through the entry box the user is typing in, which holds the focus: a
// screen reader speaks a change of the focused control's accessible description, and ignores
// text changes of controls without the focus, such as the partner box. Qt before 6.8 puts the
// control's path where the event should carry the new description, so the announcer sends the
// event with the text itself on Qt's accessibility bus connection; Qt 6.8 and later have an
// announcement event for it. When the focus leaves the box, its own description comes back.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>

namespace fendu::ui {

class ResultAnnouncer final : public QObject {
public:
    // How long the typing must pause before the result is announced.
    static constexpr int kPauseMilliseconds = 500;

    explicit ResultAnnouncer(QObject* parent);

    // An entry box whose results are announced. Its accessible description at this moment is the
    // one it gets back after an announcement.
    void AddEntry(QLineEdit* entry);

    // A conversion of the entry's text has a message ("热电势 4.095 mV", "超出使用范围，已清空"),
    // said once the typing pauses. Only while the user is typing in the entry: it holds the focus.
    void Announce(QLineEdit* entry, const QString& message);

private:
    struct Entry {
        QLineEdit* box;
        QString description;  // the box's own
    };

    const Entry* EntryOf(const QLineEdit* box) const;
    void PauseEnded();
    void FocusChanged(QWidget* old, QWidget* now);
    void Say(const Entry& entry, const QString& message);
    void GiveBackDescription(QLineEdit* box);

    std::deque<Entry> entries_;  // stays in place as entries are added
    QTimer pause_;
    const Entry* pending_ = nullptr;  // the entry whose message waits for the pause
    QString pending_message_;
    QPointer<QLineEdit> described_;  // the entry whose description is a message now
};

}  // namespace fendu::ui
