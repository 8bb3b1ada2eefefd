/*
 * Checks two things about the reported device facts: how a locale name becomes a language name,
 * and what the real machine yields. The second check points the data folder at fresh directories
 * under /tmp, because the device id is kept there, and reads the facts again after each switch.
 * The data folder is shared by the whole process, so it is set back to empty before the test ends.
 */
#include "platform/device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>

#include "platform/data_folder.h"

namespace {

TEST(Device, LanguageNamesAsTheUsageLogReportsThem) {
    // The language part alone does not settle zh: the region decides for zh_TW and zh_HK, while in
    // zh_Hant_CN the script outweighs the region.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "English"},
        {"en_GB", "English"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_Hant_CN", "ChineseTraditional"},
        {"ja_JP", "Japanese"},
        {"ko_KR", "Korean"},
        {"de_DE", "German"},
        {"pt_BR", "Portuguese"},
        {"nb_NO", "Norwegian"},
        {"sr_RS", "SerboCroatian"},
        {"sw_KE", "Unknown"},
    };
    for (const auto& [locale, name] : cases) {
        EXPECT_EQ(platform::LanguageNameOfLocale(locale), name) << locale;
    }
}

// What the real device reports: an id that stays the same from run to run (kept in the data
// folder), the memory size, and the loopback address among the interfaces' IPv4 addresses.
TEST(Device, TheSystemDeviceKeepsItsIdInTheDataFolder) {
    int argc = 1;
    char name[] = "device_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    char pattern[] = "/tmp/device-test.XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array.
    const std::string dir = mkdtemp(pattern);
    platform::SetDataFolder(dir);

    const platform::DeviceFacts first = platform::ReadSystemDevice();
    EXPECT_EQ(first.uniqueId.size(), 36u) << first.uniqueId;
    EXPECT_TRUE(std::filesystem::exists(dir + "/device-id"));
    EXPECT_EQ(platform::ReadSystemDevice().uniqueId, first.uniqueId);
    EXPECT_FALSE(first.model.empty());
    EXPECT_GT(first.memoryMB, 64);
    EXPECT_NE(std::find(first.ipv4Unicast.begin(), first.ipv4Unicast.end(), "127.0.0.1"),
              first.ipv4Unicast.end());
    for (const std::string& ip : first.ipv4Unicast)
        EXPECT_EQ(ip.find(':'), std::string::npos) << ip;

    // Another installation (another data folder) has another id.
    char other[] = "/tmp/device-test.XXXXXX";
    platform::SetDataFolder(mkdtemp(other));
    EXPECT_NE(platform::ReadSystemDevice().uniqueId, first.uniqueId);
    // DataFolder() still names the second directory here, so this has to come before the reset.
    std::filesystem::remove_all(platform::DataFolder());
    platform::SetDataFolder("");
    std::filesystem::remove_all(dir);
}

}  // namespace
