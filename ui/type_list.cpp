#include "type_list.h"

#include <QAbstractItemView>

namespace fendu::ui {

TypeList::TypeList(QWidget* parent) : QComboBox(parent) {}

void TypeList::showPopup() {
    // Some styles draw the frame with the list window's palette. The items are drawn with the
    // list's own, and only with the roles set in it explicitly: the others come from a menu's.
    const QPalette& colours = window()->palette();
    view()->window()->setPalette(colours);
    view()->setPalette(colours);
    QComboBox::showPopup();
}

}  // namespace fendu::ui
