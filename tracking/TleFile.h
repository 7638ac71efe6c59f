#pragma once

#include "tracking/ElementSet.h"

#include <QString>
#include <QStringList>

// Finding one satellite's element set in a file of many.
class TleFile {
public:
    // The first pair of lines "1 ..." and "2 ..." whose catalogue columns
    // hold satId (plain or Alpha-5), or an empty list: also when the file
    // cannot be read or is an HTML page.
    static QStringList findLines(const QString& path, long satId);
    // findLines, the element-set check, and parsing.
    static bool load(const QString& path, long satId, ElementSet& elements);
};
