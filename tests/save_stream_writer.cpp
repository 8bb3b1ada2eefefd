// Helper process for the save-stream crash test: edits the save record in the data folder again
// and again through the store object, as the app's screens do. Edit N names every creature
// "edit N" and sets the account to "edit-N@example.org", so a stored record tells whether it is
// whole and from one moment; a new run goes on from the edit it finds stored. Prints "saved N" once
// edit N is handed to the store, and "durable N" after waiting for the store at every fifth edit.
// Runs until it is killed.
#include <cstdio>
#include <string>

#include "platform/credential_store.h"
#include "platform/pref_store.h"
#include "store/data_center.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_stream_writer DATA_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    platform::SetPrefs(platform::OpenPrefStore(dir + "/prefs.sqlite"));
    platform::SetCredentials(platform::OpenFileCredentialStore(dir + "/credentials"));
    Data_Center& store = Data_Center::Instance();
    if (!store.LoadSaveData()) return 1;
    long edit = 0;
    std::sscanf(store.GetEmail().c_str(), "edit-%ld@", &edit);
    for (++edit;; ++edit) {
        const std::string tag = "edit " + std::to_string(edit);
        for (auto& creature : store.GetAllCreature()) {
            creature->strName = tag;
            store.MarkChanged(*creature);
        }
        store.SaveLoginState(false, "edit-" + std::to_string(edit) + "@example.org", "");
        std::printf("saved %ld\n", edit);
        if (edit % 5 == 0 && store.WaitForSaves()) std::printf("durable %ld\n", edit);
        std::fflush(stdout);
    }
}
