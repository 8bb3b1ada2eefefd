#pragma once
// The store object as the records see it. Two record operations reach outside their record:
// a placement's cost looks its item up in the save record, and CheckNodeList writes the save
// record. The store registers itself here so that records/ need not depend on store/.
class Data_Aquarium;
class LocalData;

class RecordHost {
public:
    virtual ~RecordHost() = default;
    virtual const LocalData& HostSaveData() const = 0;
    virtual void HostSaveToLocal() = 0;
    // Writes the save record after a change to that tank alone.
    virtual void HostSaveChanged(const Data_Aquarium& tank) = 0;
};

// nullptr when no store object exists; placements then cost 0 and nothing is written.
RecordHost* GetRecordHost();
void SetRecordHost(RecordHost* host);
