#include "widgets/waylandmodal.h"

#include "gtkshell-client-protocol.h"

#include <QApplication>
#include <QEvent>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <map>
#include <set>

namespace {

// The first version whose surfaces can be released; the compositor's newer requests are not used.
constexpr uint32_t shellVersion = 4;

void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *shell = static_cast<gtk_shell1 **>(data);
    if (!*shell && qstrcmp(interface, gtk_shell1_interface.name) == 0 && version >= shellVersion)
        *shell = static_cast<gtk_shell1 *>(wl_registry_bind(registry, name, &gtk_shell1_interface, shellVersion));
}

void withdrawn(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {announced, withdrawn};

// The compositor's gtk_shell1, or null. The registry is read on a queue of its own, so that the
// round trip dispatches none of Qt's events; the shell then goes over to Qt's queue, where its
// events and its surfaces', which nothing here listens to, are read and dropped.
gtk_shell1 *bindShell(wl_display *display)
{
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *onQueue = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(onQueue), queue);
    wl_registry *registry = wl_display_get_registry(onQueue);
    wl_proxy_wrapper_destroy(onQueue);
    gtk_shell1 *shell = nullptr;
    wl_registry_add_listener(registry, &registryListener, &shell);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    if (shell)
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(shell), nullptr);
    wl_event_queue_destroy(queue);
    return shell;
}

wl_surface *surfaceOf(QWindow *window)
{
    return static_cast<wl_surface *>(QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

bool isModalWindow(const QWindow *window)
{
    return window->isTopLevel() && window->modality() != Qt::NonModal;
}

// Marks the modal windows. mutter takes no notice of the mark before the window's role is
// given, which Qt gives as it shows the window, in one go with the surface's first commit; it
// places the window when it is first drawn. The mark goes between: when the compositor
// exposes the window, before Qt draws into it. A window shown again after hiding has a new
// surface, marked in the same way.
class WaylandModal : public QObject
{
public:
    WaylandModal(gtk_shell1 *shell, QObject *parent) : QObject(parent), m_shell(shell) {}

    ~WaylandModal() override
    {
        for (const auto &[window, mark] : m_marks)
            gtk_surface1_release(mark);
        gtk_shell1_destroy(m_shell);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType())
            return false;
        auto *window = static_cast<QWindow *>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous() && isModalWindow(window))
                m_waiting.insert(window);
            break;
        case QEvent::Expose:
            if (m_waiting.count(window) > 0 && window->isExposed())
                mark(window);
            break;
        case QEvent::Hide:
            if (!event->spontaneous())
                unmark(window);
            break;
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                unmark(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void mark(QWindow *window)
    {
        wl_surface *surface = surfaceOf(window);
        if (!surface)
            return;
        m_waiting.erase(window);
        gtk_surface1 *mark = gtk_shell1_get_gtk_surface(m_shell, surface);
        gtk_surface1_set_modal(mark);
        m_marks.emplace(window, mark);
    }

    // Qt has taken the surface down by the time a window's hiding is told; the mark goes after it.
    void unmark(const QWindow *window)
    {
        m_waiting.erase(window);
        const auto found = m_marks.find(window);
        if (found == m_marks.end())
            return;
        gtk_surface1_unset_modal(found->second);
        gtk_surface1_release(found->second);
        m_marks.erase(found);
    }

    gtk_shell1 *m_shell;
    std::map<const QWindow *, gtk_surface1 *> m_marks;
    std::set<const QWindow *> m_waiting;
};

} // namespace

void installWaylandModal(QApplication &app)
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return;
    auto *display = static_cast<wl_display *>(QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    if (!display)
        return;
    if (gtk_shell1 *shell = bindShell(display))
        app.installEventFilter(new WaylandModal(shell, &app));
}
