#pragma once
// Desktop notifications: a notice with a title, a body and actions, raised on the desktop's
// notification service. Raising never blocks; an action the user picks comes back on the GUI
// thread through onAction. Without a session bus or a service, notices go nowhere and one
// debug-log line says so.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct Notice {
    std::string key;  // the notice's own name; a notice raised again under it replaces it
    std::string title;
    std::string body;
    std::vector<std::pair<std::string, std::string>> actions;  // action name, its label
};

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void Show(const Notice& notice) = 0;
    // Runs the event loop until every notice raised so far has been answered, for at most
    // timeoutMs: a command that ends right after raising them waits here.
    virtual void Settle(int timeoutMs) { (void)timeoutMs; }

    // The user picked action of the notice key.
    std::function<void(const std::string& key, const std::string& action)> onAction;
};

// The freedesktop notification service (org.freedesktop.Notifications) on the bus at address,
// the session bus when address is empty. The bus is reached at the first notice.
std::unique_ptr<Notifier> MakeDesktopNotifier(std::string appName, std::string address = {});

// The process's notifier: until one is installed, one that raises nothing.
Notifier& Notifications();
void SetNotifications(std::unique_ptr<Notifier> notifier);

}  // namespace platform
