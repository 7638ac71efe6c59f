/*
 * Gives a program its whole input, closes the channel so that it meets the end, then collects its
 * output; a failed start or timeout keeps the defaults.
 */
#include "tests/support/ToolRun.h"

#include <QProcess>

ToolRun ToolRun::of(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess tool;
    tool.start(program, arguments);
    tool.write(input);
    tool.closeWriteChannel();
    ToolRun run;
    if (!tool.waitForFinished(60000))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}
