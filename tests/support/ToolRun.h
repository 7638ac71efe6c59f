#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of a command-line program to its end, for the tools' tests.
struct ToolRun {
    // -1 when the program crashed or did not end within a minute.
    int exitCode = -1;
    QByteArray out;
    QString err;

    // Runs program with the arguments, input on its standard input.
    static ToolRun of(const QString& program, const QStringList& arguments, const QByteArray& input = {});
};
