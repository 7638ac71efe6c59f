#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes for test fixtures.
class TestFiles {
public:
    // The file's bytes; empty when it cannot be read.
    static QByteArray read(const QString& path);
    // Replaces the file's content; false when it cannot be written.
    static bool write(const QString& path, const QByteArray& content);
};
