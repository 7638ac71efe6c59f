/*
 * Wraps Qt's command line parser so that a tool gets either leave to go on or the exit status to
 * end with. Options are declared first, then parsed, and only then read, because the number
 * readers look up what the parser has stored. Help and version go to standard output, complaints
 * to standard error.
 */
#include "ToolCommandLine.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>

namespace {

void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

ToolCommandLine::ToolCommandLine(const QString& program, const QString& description)
    : m_program(program),
      m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")),
      m_version(QStringLiteral("version"), QStringLiteral("Show the version.")) {
    m_parser.setApplicationDescription(description);
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
}

std::optional<int> ToolCommandLine::parse(const QStringList& arguments) {
    if (!m_parser.parse(arguments)) {
        return usageError(m_parser.errorText());
    }
    if (m_parser.isSet(m_help)) {
        write(stdout, helpText());
        return ToolDone;
    }
    if (m_parser.isSet(m_version)) {
        write(stdout, m_program + QStringLiteral(" " TIDEWATCH_VERSION "\n"));
        return ToolDone;
    }
    // Qt lists a name once per occurrence, so "--iq a --iq b" counts two. Help and version have
    // already returned by now and are exempt from this check.
    const QStringList given = m_parser.optionNames();
    for (const QString& name : given) {
        if (given.count(name) > 1 && !m_repeatable.contains(name)) {
            return usageError(QStringLiteral("--%1 is given twice").arg(name));
        }
    }
    return std::nullopt;
}

void ToolCommandLine::message(const QString& text) const {
    write(stderr, m_program + QStringLiteral(": ") + text + QLatin1Char('\n'));
}

int ToolCommandLine::usageError(const QString& text) const {
    message(text + QStringLiteral(" (see ") + m_program + QStringLiteral(" --help)"));
    return ToolBadUsage;
}

bool ToolCommandLine::number(const QString& option, double low, double high, double& value,
                             QString& error) const {
    bool ok = false;
    const double read = m_parser.value(option).toDouble(&ok);
    if (ok && std::isfinite(read) && read >= low && read <= high) {
        value = read;
        return true;
    }
    // Ten significant digits keep a limit such as 3200000 readable; Qt's default of six would
    // print 3.2e+06.
    error = QStringLiteral("--%1 needs a number from %2 to %3, not \"%4\"")
                .arg(option, QString::number(low, 'g', 10), QString::number(high, 'g', 10),
                     m_parser.value(option));
    return false;
}

bool ToolCommandLine::wholeNumber(const QString& option, qint64 low, qint64 high, qint64& value,
                                  QString& error) const {
    bool ok = false;
    // Fractions, exponents and numbers beyond 64 bits fail the conversion: "1.5" and "1e3" are
    // refused whatever the range.
    const qint64 read = m_parser.value(option).toLongLong(&ok);
    if (ok && read >= low && read <= high) {
        value = read;
        return true;
    }
    error = QStringLiteral("--%1 needs a whole number from %2 to %3, not \"%4\"")
                .arg(option, QString::number(low), QString::number(high), m_parser.value(option));
    return false;
}

QString ToolCommandLine::helpText() const {
    QString text = m_parser.helpText();
    // The usage line names the program as it was called, perhaps by a build path.
    const QString calledAs = QCoreApplication::arguments().value(0);
    // indexOf() finds an empty string at position 0, which would put the program's name in front
    // of the whole text; -1 skips the replacement.
    const int at = calledAs.isEmpty() ? -1 : text.indexOf(calledAs);
    if (at >= 0) {
        text.replace(at, calledAs.size(), m_program);
    }
    return text;
}
