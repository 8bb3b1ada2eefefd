/*
 * Performs two app-wide actions, each through a replaceable hook. A hook that is set takes the
 * call completely; an empty one leaves it to Qt.
 */
#include "platform/app_actions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "platform/debug_log.h"

namespace platform {
namespace {

std::function<void(const std::string&)>& OpenUrlHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::function<void()>& QuitHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void OpenUrl(const std::string& url) {
    if (OpenUrlHook()) {
        OpenUrlHook()(url);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) {
        core::Log("OpenUrl: the system could not open " + url);
    }
}

void Quit() {
    if (QuitHook()) {
        QuitHook()();
        return;
    }
    // Only asks the event loop to end, so control still returns to the caller of Quit.
    QCoreApplication::quit();
}

void SetOpenUrlHook(std::function<void(const std::string& url)> hook) {
    OpenUrlHook() = std::move(hook);
}

void SetQuitHook(std::function<void()> hook) { QuitHook() = std::move(hook); }

}  // namespace platform
