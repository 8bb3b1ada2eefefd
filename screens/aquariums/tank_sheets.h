#pragma once
// What the panels of one tank ask of the tank screen that owns them: to bring one of its
// panels to the front. The tank screen makes those panels and gives each this interface when it
// makes it; a list's rows get it from the list's template row. No panel of a tank looks the
// tank screen up, so none of them includes it.
#include <cstddef>
#include <memory>
#include <optional>

class Data_Aquarium;
class Data_Aquarium_Maintenance;
class Data_Creature;
class Data_CustomNode;
class Data_Equipment;

class TankSheets {
public:
    using Tank = std::shared_ptr<Data_Aquarium>;

    // The list of tanks, and its editor.
    virtual void BackToList() = 0;
    virtual void CreateTank() = 0;
    virtual void EditTank(const Tank& tank) = 0;
    // A tank's overview: opened on a tank, shown again as it stands, closed.
    virtual void OpenOverview(const Tank& tank) = 0;
    virtual void BackToOverview() = 0;
    virtual void CloseOverview() = 0;
    // Its water tests, their editor and its parameter set.
    virtual void OpenResults(const Tank& tank) = 0;
    virtual void BackToResults() = 0;
    virtual void NewResult(const Tank& tank) = 0;
    virtual void EditResult(const Tank& tank, const std::shared_ptr<Data_CustomNode>& test) = 0;
    virtual void OpenParameterSet(const Tank& tank) = 0;
    // Its water history, on the parameter at slot (none: the first active one).
    virtual void OpenChart(const Tank& tank, std::optional<std::size_t> slot) = 0;
    // Its maintenance log and the log's editor.
    virtual void OpenMaintenance(const Tank& tank) = 0;
    virtual void BackToMaintenance() = 0;
    virtual void NewMaintenance(const Tank& tank) = 0;
    virtual void EditMaintenance(const Tank& tank,
                                 const std::shared_ptr<Data_Aquarium_Maintenance>& entry) = 0;
    // A first entry of a tank whose log is empty: the log over the tank's overview, with the
    // editor on a new entry, so that saving and leaving the log come back to the tank.
    virtual void LogFirstMaintenance(const Tank& tank) = 0;
    // Done on a tank's row of the list: the maintenance logged, with the list's undo line.
    virtual void DoneFromList(const Tank& tank) = 0;
    // The detail panels of what is placed in it.
    virtual void OpenCreature(const std::shared_ptr<Data_Creature>& creature) = 0;
    virtual void OpenEquipment(const std::shared_ptr<Data_Equipment>& item) = 0;

protected:
    ~TankSheets() = default;
};
