#pragma once
// What the store's tests share: a real SQLite preference store and a credential file in a
// fresh folder, a fixed clock, English device facts, a captured debug log and a new store
// object for every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/tick.h"
#include "platform/credential_store.h"
#include "platform/debug_log.h"
#include "platform/device.h"
#include "platform/pref_store.h"
#include "store/data_center.h"

class DataCenterTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kDay = kTicksPerDay;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("reef_store_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        clock_ = std::make_shared<core::FixedClock>(TicksFromDate(2026, 1, 31, 14, 5),
                                                    TicksFromDate(2026, 1, 31, 13, 5));
        core::SetClock(clock_);
        platform::SetDevice(platform::DeviceFacts{});
        OpenStores();
        platform::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        Data_Center::ResetInstance();
    }

    void TearDown() override {
        Data_Center::ResetInstance();
        platform::SetLogSink(nullptr);
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
        core::SetClock(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Opens the stores on the folder again, as a new run of the app would.
    void OpenStores() {
        platform::SetPrefs(platform::OpenPrefStore((dir_ / "prefs.sqlite").string()));
        platform::SetCredentials(
            platform::OpenFileCredentialStore((dir_ / "credentials").string()));
    }

    // A new run: the stores reopened and a new store object.
    Data_Center& Restart() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        OpenStores();
        return Data_Center::Instance();
    }

    // A record with the given identity and date.
    template <class T>
    static std::shared_ptr<T> Dated(std::int64_t id, std::int64_t time) {
        auto r = std::make_shared<T>();
        r->nID = id;
        r->CreateTime = time;
        return r;
    }

    static platform::PrefStore& Prefs() { return platform::Prefs(); }
    static Data_Center& DC() { return Data_Center::Instance(); }

    int CountLog(std::string_view prefix) const {
        int n = 0;
        for (const auto& line : log_)
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool LogContains(std::string_view text) const {
        for (const auto& line : log_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    int Saves() const { return CountLog("Save To Local : "); }

    std::filesystem::path dir_;
    std::shared_ptr<core::FixedClock> clock_;
    std::vector<std::string> log_;
};
