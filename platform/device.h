#pragma once
// Facts about the device that the app reports and decides by. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DeviceFacts {
    std::string language = "English";  // as the usage log names it: English, ChineseSimplified, ...
    std::string uniqueId = "headless-device";
    std::string model = "headless";
    std::int64_t memoryMB = 0;
    // Every interface's IPv4 unicast addresses, in listing order.
    std::vector<std::string> ipv4Unicast;
};

const DeviceFacts& Device();
void SetDevice(DeviceFacts facts);
DeviceFacts ReadSystemDevice();  // what the real device says

// The language name of a locale such as "zh_TW" or "ja_JP", as ReadSystemDevice reports it.
std::string LanguageNameOfLocale(const std::string& localeName);

}  // namespace platform
