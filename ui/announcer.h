// Tells a screen reader what a conversion did while the user types: once the typing pauses, the
// value the partner box now shows ("热电势 4.095 mV"), or that the entry was emptied as out of
// range.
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

    // An entry box and the partner its conversions write, announced as "<what> <text> <unit>".
    // The entry's accessible description at this moment is the one it gets back after an
    // announcement.
    void AddPair(QLineEdit* entry, QLineEdit* partner, const QString& what, const QString& unit);

    // A conversion of the entry's text wrote the partner box, or emptied the entry as out of
    // range. Announced only while the user is typing in the entry: it holds the focus.
    void Converted(QLineEdit* entry) { Schedule(entry, false); }
    void OutOfRange(QLineEdit* entry) { Schedule(entry, true); }

    // The message for the entry as it would be announced now.
    QString MessageFor(const QLineEdit* entry, bool out_of_range) const;

private:
    struct Pair {
        QLineEdit* entry;
        QLineEdit* partner;
        QString what;
        QString unit;
        QString description;  // the entry's own
    };

    const Pair* PairOf(const QLineEdit* entry) const;
    void Schedule(QLineEdit* entry, bool out_of_range);
    void PauseEnded();
    void FocusChanged(QWidget* old, QWidget* now);
    void Say(const Pair& pair, const QString& message);
    void GiveBackDescription(QLineEdit* entry);

    std::deque<Pair> pairs_;  // stays in place as pairs are added
    QTimer pause_;
    const Pair* pending_ = nullptr;  // the entry whose message waits for the pause
    bool pending_out_of_range_ = false;
    QPointer<QLineEdit> described_;  // the entry whose description is a message now
};

}  // namespace fendu::ui
