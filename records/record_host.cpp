/*
 * Holds one unowned host pointer, null until set, for the records.
 */
#include "records/record_host.h"

namespace {
RecordHost* host = nullptr;
}

RecordHost* GetRecordHost() { return host; }
void SetRecordHost(RecordHost* h) { host = h; }
