#include "app/startup/CommandLine.h"

namespace {

// The argument after the first occurrence of option, or an empty result when
// the option is absent or is the last argument.
bool valueOf(const QStringList& arguments, const QString& option, QString* value) {
    const int index = arguments.indexOf(option);
    if (index < 0 || index + 1 >= arguments.size()) {
        return false;
    }
    *value = arguments.at(index + 1);
    return true;
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    QString value;
    if (valueOf(arguments, QStringLiteral("-gnd_ip"), &value)) {
        result.gndIp = value;
    }
    if (valueOf(arguments, QStringLiteral("-gnd_port"), &value)) {
        // An unreadable number gives 0, as the station has always read it.
        result.gndPort = value.toInt(nullptr, 10);
    }
    return result;
}
