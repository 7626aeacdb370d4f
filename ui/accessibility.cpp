#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QList>

#include "fendu/window.h"

namespace fendu::ui {
namespace {

constexpr char kDecorative[] = "fenduDecorative";

// The window: a frame named by its title, whose children are its controls less those that only
// draw, are hidden or are labels without text.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QWidget* child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() || child->isHidden() || IsDecorative(child)) continue;
            if (const auto* label = qobject_cast<const QLabel*>(child);
                label && label->text().isEmpty()) {
                continue;
            }
            children << child;
        }
        return children;
    }
};

// The type list: named by what it is (its accessible name) rather than by the chosen type, which
// it holds as its value and as its text; its one child is the drop-down list, and it opens that
// list when pressed.
class TypeListAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TypeListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return List()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (List()->view()->isVisible()) {
                List()->hidePopup();
            } else {
                List()->showPopup();
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    // The text: the chosen type, read only, without cursor or selection.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString shown = List()->currentText();
        if (start < 0) start = 0;
        if (end < 0 || end > shown.size()) end = static_cast<int>(shown.size());
        return start < end ? shown.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(List()->currentText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (class_name == QLatin1String("Form1") && widget->isWindow()) {
        return new WindowAccessible(widget);
    }
    if (class_name == QLatin1String("fendu::ui::ButtonGroupBox")) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    if (class_name == QLatin1String("fendu::ui::TypeList")) {
        return new TypeListAccessible(static_cast<QComboBox*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void MarkDecorative(QWidget* widget) { widget->setProperty(kDecorative, true); }

bool IsDecorative(const QWidget* widget) { return widget->property(kDecorative).toBool(); }

QString RangePhrase(const QString& range) {
    return QString::fromStdString(fendu::SpokenRange(range.toStdString()));
}

}  // namespace fendu::ui
