#pragma once
// Opening a web page in the system browser and quitting the app. The script driver replaces
// both with hooks that print what happened. Plain C++.
#include <functional>
#include <string>

namespace platform {

void OpenUrl(const std::string& url);
void Quit();

// nullptr restores the platform's own behaviour.
void SetOpenUrlHook(std::function<void(const std::string& url)> hook);
void SetQuitHook(std::function<void()> hook);

}  // namespace platform
