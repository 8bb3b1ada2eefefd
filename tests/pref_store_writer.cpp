// Helper process for the crash test: writes generation after generation of every key to the
// preference store, flushing each generation, and prints each generation number once its
// flush has returned. It runs until it is killed.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/pref_store.h"
#include "tests/pref_store_values.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pref_store_writer DB\n");
        return 2;
    }
    auto store = platform::OpenPrefStore(argv[1]);
    long generation = prefvalues::GenerationOf(store->GetString(prefvalues::KeyName(0)));
    for (;;) {
        ++generation;
        // Odd keys are set in pieces, as the save record is, so that a kill also lands inside
        // a text written into its row piece by piece.
        for (int key = 0; key < prefvalues::kKeys; ++key) {
            std::string value = prefvalues::Value(generation, key);
            if (key % 2 == 0) {
                store->SetString(prefvalues::KeyName(key), std::move(value));
                continue;
            }
            const auto whole = std::make_shared<const std::string>(std::move(value));
            const std::string_view bytes = *whole;
            core::TextPieces pieces;
            for (std::size_t at = 0; at < bytes.size(); at += 100'000)
                pieces.push_back({whole, bytes.substr(at, 100'000)});
            store->SetPieces(prefvalues::KeyName(key), std::move(pieces));
        }
        if (!store->Flush()) return 1;
        std::printf("%ld\n", generation);
        std::fflush(stdout);
    }
}
