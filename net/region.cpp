/*
 * Every language other than CN shares the second host, and an empty server setting falls through
 * to the built-in host macro.
 */
#include "net/region.h"

#include "platform/server_settings.h"
#include "store/data_center.h"

bool net::RegionIsCn() { return Data_Center::Instance().GetNowLanguage() == enum_Language::CN; }

QString net::RegionHost(bool cn) {
    const std::string& chosen = cn ? platform::Servers().hostCn : platform::Servers().hostEn;
    if (!chosen.empty()) return QString::fromStdString(chosen);
    return QString::fromUtf8(cn ? REEF_HOST_CN : REEF_HOST_EN);
}
