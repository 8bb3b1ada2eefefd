/*
 * Applies a Done to the record in memory, saves through the Data_Center singleton and returns a
 * closure that reverses the change. The closures hold ids and plain values, not pointers, and look
 * their target up again when run, so a kept Undo does not keep an old record alive. Each saves
 * only if it finds its target.
 */
#include "reminders/done.h"

#include <QString>
#include <algorithm>

#include "net/http_manager.h"
#include "store/data_center.h"

namespace reminders {

Undo DoneConsumable(const std::shared_ptr<Data_Consumables>& consumable, std::int64_t now) {
    // This Undo is empty, and calling an empty std::function throws std::bad_function_call, so a
    // caller must test it first.
    if (!consumable) return {};
    const std::int64_t id = consumable->nID;
    // Read before the overwrite: with a start of 100 and now at 500, the undo writes 100 back.
    const std::int64_t before = consumable->CreateTime;
    consumable->CreateTime = now;
    Data_Center::Instance().SaveToLocal();
    // By identity: a restore since may have replaced the record the row held.
    return [id, before] {
        Data_Center& store = Data_Center::Instance();
        auto& list = store.GetConsumableList();
        auto it = std::find_if(list.begin(), list.end(),
                               [id](const auto& c) { return c && c->nID == id; });
        if (it == list.end()) return;
        (*it)->CreateTime = before;
        store.SaveToLocal();
    };
}

Undo DoneMaintenance(const std::shared_ptr<Data_Aquarium>& tank, std::int64_t now) {
    if (!tank) return {};
    const auto newest = tank->GetNewestMaintenacne();
    if (!newest) return {};
    // A copy, so the edits below leave the entry already in the log unchanged.
    auto entry = std::make_shared<Data_Aquarium_Maintenance>(*newest);
    entry->CreateTime = now;
    entry->strNote.clear();
    entry->bShowNote = false;
    Data_Center& store = Data_Center::Instance();
    entry->nID = now;
    store.AddMaintenance(*tank, entry);  // gives it an identity of its own
    tank->SortMaintenance();
    store.SaveToLocal();
    HttpManager::G().SendLog(QStringLiteral("aquarium_maintenance"));
    const std::int64_t tankId = tank->nID;
    // Read after AddMaintenance, which may replace the nID set above; an earlier read could leave
    // the undo searching for the wrong entry.
    const std::int64_t entryId = entry->nID;
    return [tankId, entryId] {
        Data_Center& store = Data_Center::Instance();
        const auto stored = store.GetAquarium(tankId);
        if (!stored) return;
        const auto& log = stored->MaintenancesList;
        if (std::none_of(log.begin(), log.end(),
                         [entryId](const auto& e) { return e && e->nID == entryId; }))
            return;
        stored->DelMaintenance(entryId);
        store.SaveToLocal();
    };
}

}  // namespace reminders
