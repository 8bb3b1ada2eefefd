#pragma once
// A key of the localization table. Only the generated header "shell/text_keys.h" makes keys,
// one constant for each row of assets/config/localization.csv, so a label, a button or a
// message names its text as `txt::Save_546` and a key that the table lacks does not compile.
// A key that arrives at run time (a record type's name key, a server's refusal code) is a
// plain string and goes to Config::LocalizeStored.
#include <QString>

class TextKey {
public:
    constexpr const char* Id() const { return id_; }
    QString ToString() const { return QString::fromLatin1(id_); }

private:
    friend struct txt;
    constexpr explicit TextKey(const char* id) : id_(id) {}
    const char* id_;
};
