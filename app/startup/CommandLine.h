#pragma once

#include <QString>
#include <QStringList>

// The ground-station server named on the command line ("-gnd_ip ADDRESS",
// "-gnd_port PORT"); the first occurrence of an option wins.
struct CommandLine {
    // The station server on the operator's own machine: it runs beside the
    // client in most stations, and a remote one is given with -gnd_ip.
    static constexpr const char* kDefaultGndIp = "127.0.0.1";
    static constexpr int kDefaultGndPort = 1111;

    QString gndIp = QString::fromLatin1(kDefaultGndIp);
    int gndPort = kDefaultGndPort;

    static CommandLine parse(const QStringList& arguments);
};
