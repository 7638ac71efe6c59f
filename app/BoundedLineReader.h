#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads lines from files, pipes and downloads that come from outside without
// ever holding more than maxLineBytes of one line: a longer line is read
// through to its end, reported with the input's name and the line's number,
// and skipped, and reading carries on with the next line. A line of a
// gigabyte then costs time, not memory.
class BoundedLineReader {
public:
    // name says in the report which input the line came from.
    BoundedLineReader(QIODevice& device, const QString& name, int maxLineBytes);

    // The next line that fits, without its line end ("\n" or "\r\n"); false
    // at the end of the input.
    bool readLine(QByteArray& line);
    // The number of the line last read, counted from 1.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    // Reads the rest of an overlong line, up to and including its line end.
    void skipRestOfLine();

    QIODevice& m_device;
    QString m_name;
    int m_maxLineBytes;
    qint64 m_lineNumber = 0;
};
