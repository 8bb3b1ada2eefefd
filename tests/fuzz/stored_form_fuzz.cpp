// libFuzzer target for the record reader: any text must either be refused or read into a
// record whose written form reads back to the same written form, and a text that the fast
// reading takes must read to the same record leniently. Base64 decoding of a backup
// blob is exercised on the same input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/clock.h"
#include "records/stored_form.h"
#include "records/stored_form_fast_read.h"
#include "store/backup_blob.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Constructor values come from the clock; a fixed one keeps runs reproducible.
    core::SetClock(std::make_shared<core::FixedClock>(638'000'000'000'000'000, 0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    LocalData record;
    if (FromJson(text, record).ok()) {
        const std::string written = ToJson(record);
        LocalData again;
        const ReadResult back = FromJson(written, again);
        if (!back.ok() || ToJson(again) != written) std::abort();
    }

    // A text that the fast reading takes reads to the same record leniently.
    LocalData fast;
    bool password = false;
    if (stored_form::ReadWrittenForm(text, fast, password)) {
        LocalData lenient;
        const ReadResult r = stored_form::ReadLenient(text, lenient);
        if (!r.ok() || r.holdsPassword != password || ToJson(lenient) != ToJson(fast)) std::abort();
    }

    Data_Msg msg;
    if (FromJson(text, msg).ok()) {
        Data_Msg again;
        if (!FromJson(ToJson(msg), again).ok() || again.code != msg.code || again.data != msg.data)
            std::abort();
    }

    if (const auto bytes = Base64Decode(text)) {
        if (Base64Decode(Base64Encode(*bytes)) != *bytes) std::abort();
    }
    return 0;
}
