#include "platform/capslockindicator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>

#include <optional>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// XkbStateRec of <X11/XKBlib.h>; only locked_mods is read.
struct XkbState
{
    // The library fills the whole record through a pointer, so the fields must keep their order
    // and sizes, even the unread ones.
    unsigned char group;
    unsigned char locked_group;
    unsigned short base_group;
    unsigned short latched_group;
    unsigned char mods;
    unsigned char base_mods;
    unsigned char latched_mods;
    unsigned char locked_mods;
    unsigned char compat_state;
    unsigned char grab_mods;
    unsigned char compat_grab_mods;
    unsigned char lookup_mods;
    unsigned char compat_lookup_mods;
    unsigned short ptr_buttons;
};
using XkbGetStateFunction = int (*)(Display *, unsigned int, XkbState *);
constexpr unsigned int XkbUseCoreKbd = 0x0100;
constexpr int XSuccess = 0;
#endif
// The Lock modifier of X11's key events and keyboard state.
constexpr unsigned char LockMask = 0x02;

// The Caps Lock state of the X11 keyboard, or nothing where there is none to ask.
std::optional<bool> x11CapsLock()
{
#if QT_CONFIG(xcb)
    const auto *x11
            = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    // Looked up once; a failed lookup is kept as well, so later calls give up right after it.
    static const auto getState = reinterpret_cast<XkbGetStateFunction>(
            QLibrary::resolve(QStringLiteral("X11"), 6, "XkbGetState"));
    if (!getState)
        return std::nullopt;
    XkbState state {};
    if (getState(display, XkbUseCoreKbd, &state) != XSuccess)
        return std::nullopt;
    // A locked_mods of 0x12 leaves 0x02, so the lock is on; 0x10 leaves 0, so it is off.
    return (state.locked_mods & LockMask) != 0;
#else
    return std::nullopt;
#endif
}

} // namespace

// panel is kept as a plain pointer that show() writes through, so the label must live as long as
// this object receives events.
CapsLockIndicator::CapsLockIndicator(QLabel *panel, QObject *parent)
    : QObject(parent)
    , panel(panel)
{
    if (qApp)
        qApp->installEventFilter(this);
    refresh();
}

void CapsLockIndicator::refresh()
{
    const std::optional<bool> state = x11CapsLock();
    x11 = state.has_value();
    if (state)
        on = *state;
    show();
}

void CapsLockIndicator::show()
{
    panel->setText(on ? QStringLiteral("CAPS") : QString());
}

bool CapsLockIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key event reaches its window first and then travels through the widgets:
        // it counts once, at the window.
        if (watched->isWindowType() && !key->isAutoRepeat()) {
            // An X11 key event carries the modifiers as they were before it, the lock
            // among them: only the Caps Lock key's own events, which change the lock,
            // make the keyboard be asked, not every key typed.
            if (x11 && key->key() != Qt::Key_CapsLock) {
                on = (key->nativeModifiers() & LockMask) != 0;
                show();
            } else if (const std::optional<bool> state = x11CapsLock()) {
                on = *state;
                show();
            } else if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_CapsLock) {
                on = !on;
                show();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
