// Helper process for the crash test: writes generation after generation of every key to the
// preference store, flushing each generation, and prints each generation number once its
// flush has returned. It runs until it is killed.
#include <cstdio>
#include <cstdlib>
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
        for (int key = 0; key < prefvalues::kKeys; ++key) {
            store->SetString(prefvalues::KeyName(key), prefvalues::Value(generation, key));
        }
        if (!store->Flush()) return 1;
        std::printf("%ld\n", generation);
        std::fflush(stdout);
    }
}
