#include "notices.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <string>

#if defined(FENDU_WITH_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <QGuiApplication>
#endif

namespace {

const QString kNoticeTitle = QStringLiteral("提示");
const QString kOkText = QStringLiteral("确定");

}  // namespace

MessageBoxNotices::MessageBoxNotices(QWidget* owner, WindowManagerProbe window_manager_runs)
    : m_owner(owner), m_windowManagerRuns(window_manager_runs) {}

void MessageBoxNotices::show(const QString& message) {
    const QPointer<QWidget> hadFocus = m_owner->focusWidget();
    QMessageBox box(m_owner);
    // A window of its own, which Qt paints in the desktop's colours: it takes the window's.
    box.setPalette(m_owner->palette());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(kNoticeTitle);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(kOkText);
    box.exec();
    // The probe only when there is a control to give the focus back to.
    const bool had_focus = hadFocus;
    if (fendu::ui::ActivatesAfterNotice(had_focus, had_focus && m_windowManagerRuns(*m_owner)))
        m_owner->activateWindow();
}

namespace fendu::ui {

bool ActivatesAfterNotice(bool control_had_focus, bool window_manager_runs) {
    return control_had_focus && !window_manager_runs;
}

bool WindowManagerRuns([[maybe_unused]] const QWidget& window) {
#if defined(FENDU_WITH_XCB) && QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1StringView("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const auto xid = static_cast<xcb_window_t>(window.winId());
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xid), nullptr);
    if (!tree) return false;
    const xcb_window_t root = tree->root;
    std::free(tree);
    int screen = 0;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    while (it.rem && it.data->root != root) {
        xcb_screen_next(&it);
        ++screen;
    }
    const std::string name = "WM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
#else
    return false;
#endif
}

}  // namespace fendu::ui
