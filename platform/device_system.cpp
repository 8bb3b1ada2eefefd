// What the real device says about itself.
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <QNetworkInterface>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>
#include <fstream>
#include <map>

#include "platform/data_folder.h"
#include "platform/debug_log.h"
#include "platform/device.h"

namespace platform {
namespace {

// The language under the English name that the usage log reports.
std::string LanguageName(const QLocale& locale) {
    // Chinese is split by how it is written: the traditional script or one of three territories is
    // enough, so zh_TW gives ChineseTraditional and zh_CN gives ChineseSimplified.
    if (locale.language() == QLocale::Chinese) {
        const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                                 locale.territory() == QLocale::Taiwan ||
                                 locale.territory() == QLocale::HongKong ||
                                 locale.territory() == QLocale::Macau;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    // Several languages may share a name: both Norwegian forms give Norwegian, and Serbian,
    // Croatian and Bosnian give SerboCroatian. A language absent here, such as that of Qt's C
    // locale, is reported as Unknown.
    static const std::map<QLocale::Language, const char*> names = {
        {QLocale::Afrikaans, "Afrikaans"},
        {QLocale::Arabic, "Arabic"},
        {QLocale::Basque, "Basque"},
        {QLocale::Belarusian, "Belarusian"},
        {QLocale::Bulgarian, "Bulgarian"},
        {QLocale::Catalan, "Catalan"},
        {QLocale::Czech, "Czech"},
        {QLocale::Danish, "Danish"},
        {QLocale::Dutch, "Dutch"},
        {QLocale::English, "English"},
        {QLocale::Estonian, "Estonian"},
        {QLocale::Faroese, "Faroese"},
        {QLocale::Finnish, "Finnish"},
        {QLocale::French, "French"},
        {QLocale::German, "German"},
        {QLocale::Greek, "Greek"},
        {QLocale::Hebrew, "Hebrew"},
        {QLocale::Hungarian, "Hungarian"},
        {QLocale::Icelandic, "Icelandic"},
        {QLocale::Indonesian, "Indonesian"},
        {QLocale::Italian, "Italian"},
        {QLocale::Japanese, "Japanese"},
        {QLocale::Korean, "Korean"},
        {QLocale::Latvian, "Latvian"},
        {QLocale::Lithuanian, "Lithuanian"},
        {QLocale::NorwegianBokmal, "Norwegian"},
        {QLocale::NorwegianNynorsk, "Norwegian"},
        {QLocale::Polish, "Polish"},
        {QLocale::Portuguese, "Portuguese"},
        {QLocale::Romanian, "Romanian"},
        {QLocale::Russian, "Russian"},
        {QLocale::Serbian, "SerboCroatian"},
        {QLocale::Croatian, "SerboCroatian"},
        {QLocale::Bosnian, "SerboCroatian"},
        {QLocale::Slovak, "Slovak"},
        {QLocale::Slovenian, "Slovenian"},
        {QLocale::Spanish, "Spanish"},
        {QLocale::Swedish, "Swedish"},
        {QLocale::Thai, "Thai"},
        {QLocale::Turkish, "Turkish"},
        {QLocale::Ukrainian, "Ukrainian"},
        {QLocale::Vietnamese, "Vietnamese"},
        {QLocale::Hindi, "Hindi"},
    };
    const auto it = names.find(locale.language());
    return it == names.end() ? "Unknown" : it->second;
}

// An identifier made once and kept in the data folder, so that it stays the same from run to
// run of this installation.
std::string UniqueId() {
    const QString path = QString::fromStdString(DataPath("device-id"));
    QFile stored(path);
    if (stored.open(QIODevice::ReadOnly)) {
        const QByteArray id = stored.readAll().trimmed();
        // A missing, unreadable or blank file falls through to a new id; trimming drops the
        // newline written below.
        if (!id.isEmpty()) return id.toStdString();
    }
    const QByteArray id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    // QSaveFile writes to a temporary file and renames it on commit, so an interrupted run does
    // not leave half an id behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(id + '\n') < 0 || !file.commit()) {
        // The id still serves this run, but without the file the next run makes another.
        core::Log("Device: cannot keep the device id in " + path.toStdString());
    }
    return id.toStdString();
}

// The kernel gives MemTotal in kB, so a value of 16384000 becomes 16000 MB. If the file or the
// number cannot be read, sysconf is asked: 4194304 pages of 4096 bytes make 16384 MB.
std::int64_t MemoryMB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string field;
    std::int64_t kilobytes = 0;
    while (meminfo >> field) {
        if (field == "MemTotal:" && meminfo >> kilobytes) return kilobytes / 1024;
    }
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // The cast comes before the product, so that it does not overflow where long has 32 bits.
        return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
    }
    // Neither source gave a size; 0 is also the DeviceFacts default.
    return 0;
}

// Every interface in the order the system lists them, whatever its kind or state, and
// within each its IPv4 addresses in order.
std::vector<std::string> Ipv4Unicast() {
    std::vector<std::string> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress& ip = entry.ip();
            // Among IPv4 addresses only multicast and the limited broadcast address are dropped;
            // loopback addresses stay in the list.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isMulticast() &&
                !ip.isBroadcast()) {
                addresses.push_back(ip.toString().toStdString());
            }
        }
    }
    return addresses;
}

}  // namespace

std::string LanguageNameOfLocale(const std::string& localeName) {
    // QLocale turns a name it does not know into the C locale, which comes out as Unknown.
    return LanguageName(QLocale(QString::fromStdString(localeName)));
}

// Gathers the facts afresh on each call and installs nothing: that is SetDevice's part. The first
// call in an installation also creates the device id file.
DeviceFacts ReadSystemDevice() {
    DeviceFacts facts;
    facts.language = LanguageName(QLocale::system());
    facts.uniqueId = UniqueId();
    // The operating system's name and version, not the machine's.
    facts.model = QSysInfo::prettyProductName().toStdString();
    facts.memoryMB = MemoryMB();
    facts.ipv4Unicast = Ipv4Unicast();
    return facts;
}

}  // namespace platform
