#include "window_fixture.h"

#include <QtCore/private/qobject_p.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMetaMethod>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

void RecordingNotices::show(const QString& message) {
    RecordedNotice notice{message, {}, {}, {}, {}};
    if (form) {
        auto text = [this](const QString& name) {
            return form->findChild<QLineEdit*>(name)->text();
        };
        notice.text1 = text(u"Text1"_s);
        notice.text2 = text(u"Text2"_s);
        notice.text3 = text(u"Text3"_s);
        notice.text4 = text(u"Text4"_s);
    }
    notices.push_back(notice);
}

QStringList RecordingNotices::Messages() const {
    QStringList messages;
    for (const RecordedNotice& notice : notices) messages << notice.message;
    return messages;
}

QList<QWidget*> WindowControls(const Form1& form) {
    QList<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName() == u"OptionGroup"_s) {
            controls << child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        } else {
            controls << child;
        }
    }
    return controls;
}

namespace {

HandlerNesting* counting = nullptr;

// The index Qt's signal-spy hooks give the signal: its place among the signals of the sender's
// class and its bases, in method order.
int SignalIndex(const QObject* sender, const QMetaMethod& signal) {
    const QMetaObject* meta = sender->metaObject();
    int index = 0;
    for (int i = 0; i < signal.methodIndex(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal) ++index;
    }
    return index;
}

}  // namespace

HandlerNesting::HandlerNesting(const Form1& form) {
    auto watch = [this](const QObject* sender, const QMetaMethod& signal) {
        watched_.push_back({sender, SignalIndex(sender, signal)});
    };
    watch(form.findChild<QComboBox*>(u"Combo1"_s), QMetaMethod::fromSignal(&QComboBox::activated));
    for (const QString& box : {u"Text1"_s, u"Text2"_s, u"Text3"_s, u"Text4"_s}) {
        watch(form.findChild<QLineEdit*>(box), QMetaMethod::fromSignal(&QLineEdit::textChanged));
    }
    const QButtonGroup* options = form.findChild<QAbstractButton*>(u"Option1"_s)->group();
    watch(options, QMetaMethod::fromSignal(&QButtonGroup::idClicked));

    static QSignalSpyCallbackSet hooks{&HandlerNesting::Begin, nullptr, &HandlerNesting::End,
                                       nullptr};
    counting = this;
    qt_register_signal_spy_callbacks(&hooks);
}

HandlerNesting::~HandlerNesting() {
    if (counting != this) return;
    qt_register_signal_spy_callbacks(nullptr);
    counting = nullptr;
}

bool HandlerNesting::IsHandlerSignal(const QObject* sender, int signal_index) const {
    return std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) {
        return w.sender == sender && w.signal_index == signal_index;
    });
}

void HandlerNesting::Begin(QObject* sender, int signal_index, void**) {
    if (counting == nullptr || !counting->IsHandlerSignal(sender, signal_index)) return;
    ++counting->depth_;
    counting->max_depth_ = std::max(counting->max_depth_, counting->depth_);
}

void HandlerNesting::End(QObject* sender, int signal_index) {
    if (counting == nullptr || !counting->IsHandlerSignal(sender, signal_index)) return;
    --counting->depth_;
}

ShownWindow::ShownWindow(bool real_message_boxes)
    : form_(std::make_unique<Form1>(real_message_boxes ? nullptr : &notices_)),
      nesting_(std::make_unique<HandlerNesting>(*form_)) {
    notices_.form = form_.get();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()) || !QTest::qWaitForWindowActive(form_.get())) {
        qWarning("the window did not become active");
    }
}

QString ShownWindow::TextOf(const QString& name) const { return Box(name)->text(); }

bool ShownWindow::Focus(const QString& name) {
    QWidget* control = Control(name);
    if (!control) return false;
    control->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return form_->focusWidget() == control;
}

void ShownWindow::KeysIntoFocus(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // One character at a time; beyond the basic plane that is two UTF-16 units.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, units);
        i += units;
        if (character[0].unicode() < 0x80) {
            QTest::keyClicks(form_->focusWidget(), character);
        } else {
            // A character beyond ASCII arrives the way a Chinese input method commits it.
            QInputMethodEvent commit;
            commit.setCommitString(character);
            QApplication::sendEvent(form_->focusWidget(), &commit);
        }
    }
}

bool ShownWindow::Clear(const QString& box) {
    if (!Focus(box)) return false;
    QTest::keyClick(form_->focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form_->focusWidget(), Qt::Key_Backspace);
    return Box(box)->text().isEmpty();
}

bool ShownWindow::Type(const QString& box, const QString& text) {
    if (!Clear(box)) return false;
    KeysIntoFocus(text);
    return true;
}

bool ShownWindow::ChooseType(const QString& letter) {
    auto* combo = Control<QComboBox>(u"Combo1"_s);
    const int index = combo->findText(letter, Qt::MatchExactly);
    if (index < 0) return false;
    QTest::mouseClick(combo, Qt::LeftButton);  // opens the list
    QAbstractItemView* list = combo->view();
    if (!QTest::qWaitForWindowExposed(list->window())) return false;
    // A click on an item right after the list opened is taken for the end of the opening click,
    // so the item is chosen with the keys: to the top, down to the letter, Enter.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible() && combo->currentText() == letter && form_->focusWidget() == combo;
}

void ShownWindow::Click(const QString& name) { QTest::mouseClick(Control(name), Qt::LeftButton); }
