#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QtGlobal>

#if FENDU_WITH_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace fendu::ui {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Sets the control's accessible description, and sends the change event with the new text on
// the accessibility bus: Qt's own event carries the control's path instead, which a screen
// reader cannot speak. The event goes out on Qt's own connection, from the control's own path,
// so that it comes from the same object as every other event of the control.
void SetDescription(QWidget* control, const QString& description) {
    control->setAccessibleDescription(description);
#if FENDU_WITH_ATSPI
    if (!QAccessible::isActive()) return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!bus.isConnected() || !accessible) return;
    QDBusMessage event = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(accessible)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-description") << 0 << 0
          << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
    bus.send(event);
#endif
}
#endif

}  // namespace

ResultAnnouncer::ResultAnnouncer(QObject* parent) : QObject(parent) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &ResultAnnouncer::PauseEnded);
    connect(qApp, &QApplication::focusChanged, this, &ResultAnnouncer::FocusChanged);
}

void ResultAnnouncer::AddEntry(QLineEdit* entry) {
    entries_.push_back({entry, entry->accessibleDescription()});
    // Every keystroke in the entry, a number or not, puts the announcement off.
    connect(entry, &QLineEdit::textEdited, this, [this, entry] {
        if (pending_ && pending_->box == entry && pause_.isActive()) pause_.start();
    });
}

const ResultAnnouncer::Entry* ResultAnnouncer::EntryOf(const QLineEdit* box) const {
    for (const Entry& entry : entries_) {
        if (entry.box == box) return &entry;
    }
    return nullptr;
}

void ResultAnnouncer::Announce(QLineEdit* box, const QString& message) {
    const Entry* entry = EntryOf(box);
    if (!entry || QApplication::focusWidget() != box) return;
    pending_ = entry;
    pending_message_ = message;
    pause_.start();
}

// The message is said if the entry still holds the focus, or if the focus is in another window
// (the notice of an out-of-range entry): then the message waits in the entry's description, which
// a screen reader reads with the entry when the focus comes back to it. When the user has moved
// on to another control of the window, the message is dropped.
void ResultAnnouncer::PauseEnded() {
    if (!pending_) return;
    const Entry& entry = *pending_;
    pending_ = nullptr;
    if (QApplication::focusWidget() == entry.box ||
        QApplication::activeWindow() != entry.box->window()) {
        Say(entry, pending_message_);
    }
}

// Runs inside the focus change, before the screen reader hears of the new focus: the entry gets
// its own description back once that has gone out. That is when the focus leaves the entry, and
// when it comes to another control of the entry's window from elsewhere: the message that waited
// in the entry's description while a notice had the focus is not for the next visit.
void ResultAnnouncer::FocusChanged(QWidget* old, QWidget* now) {
    if (!described_ || now == described_) return;
    const bool left = old == described_;
    const bool elsewhere_in_its_window = now && now->window() == described_->window();
    if (!left && !elsewhere_in_its_window) return;
    QPointer<QLineEdit> entry = described_;
    QTimer::singleShot(0, this, [this, entry] {
        if (entry && QApplication::focusWidget() != entry) GiveBackDescription(entry);
    });
}

void ResultAnnouncer::Say(const Entry& entry, const QString& message) {
    if (message.isEmpty()) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(entry.box, message);
    QAccessible::updateAccessibility(&event);
#else
    // Emptied first: a screen reader keeps quiet about a description equal or much like the one
    // before it, and the same result can well be announced twice in a row.
    SetDescription(entry.box, QString());
    SetDescription(entry.box, message);
    described_ = entry.box;
#endif
}

void ResultAnnouncer::GiveBackDescription(QLineEdit* box) {
    const Entry* entry = EntryOf(box);
    if (!entry || box != described_) return;
    described_ = nullptr;
    // Qt's own event only: it tells a screen reader that the description changed without a text
    // to speak, should the focus be back on the box before the reader has caught up.
    box->setAccessibleDescription(entry->description);
}

}  // namespace fendu::ui
