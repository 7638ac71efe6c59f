#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The exit statuses every tool ends with.
enum ToolExit : int {
    ToolDone = 0,
    // Nothing could be computed (where a tool can get that far).
    ToolNothingComputed = 1,
    // Bad options or unreadable input.
    ToolBadUsage = 2,
};

// The command line as every tool reads it: options as "--name value" or
// "--name=value", -h/--help and --version, and errors as one line on
// standard error that starts with the program's name and says what would be
// accepted.
class ToolCommandLine {
public:
    ToolCommandLine(const QString& program, const QString& description);

    void addOptions(const QList<QCommandLineOption>& options) { m_parser.addOptions(options); }
    // An option that may be given more than once; any other given twice is an error.
    void allowRepeats(const QString& name) { m_repeatable << name; }
    void addPositionalArgument(const QString& name, const QString& description, const QString& syntax) {
        m_parser.addPositionalArgument(name, description, syntax);
    }
    const QCommandLineParser& parser() const { return m_parser; }
    const QString& program() const { return m_program; }

    // Parses the arguments (program name first). Empty when the tool goes on;
    // otherwise the status it ends with after help, version or an error was
    // written.
    std::optional<int> parse(const QStringList& arguments);

    // "<program>: <message>" on standard error.
    void message(const QString& text) const;
    // The message and a pointer to --help; returns ToolBadUsage.
    int usageError(const QString& text) const;

    // The option's value as a number from low to high; on failure
    // `error` names the option and the range.
    bool number(const QString& option, double low, double high, double& value, QString& error) const;
    // The same for whole numbers.
    bool wholeNumber(const QString& option, qint64 low, qint64 high, qint64& value, QString& error) const;

    // The help text, naming the program plainly rather than by its path.
    QString helpText() const;

private:
    QString m_program;
    QCommandLineParser m_parser;
    QStringList m_repeatable;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
};
