#pragma once
// What a water reading stores, however it was entered (the test editor, a CSV import): a value
// other than 0 below 0.01, a negative one too, is stored as 0.01; 0 stays 0.
inline float StoredReading(float value) { return value != 0.0f && value < 0.01f ? 0.01f : value; }
