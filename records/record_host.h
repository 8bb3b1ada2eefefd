#pragma once
// The store object as the records see it. Some record operations reach outside their record:
// a placement's cost looks its item up in the save record, CheckNodeList writes the save
// record, and the lookups of the newest entries, which sort a tank's lists, mark the tank
// changed for the next save. The store registers itself here so that records/ need not depend on store/.
class Data_Aquarium;
class LocalData;

class RecordHost {
public:
    virtual ~RecordHost() = default;
    virtual const LocalData& HostSaveData() const = 0;
    virtual void HostSaveToLocal() = 0;
    // Writes the save record after a change to that tank alone.
    virtual void HostSaveChanged(const Data_Aquarium& tank) = 0;
    // That tank changed in place; the next save writes it.
    virtual void HostMarkChanged(const Data_Aquarium& tank) = 0;
};

// nullptr when no store object exists; placements then cost 0 and nothing is written.
RecordHost* GetRecordHost();
void SetRecordHost(RecordHost* host);
