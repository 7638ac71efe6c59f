/*
 * Replaces characters one for one, first the forbidden ones and then the dots of longer runs, so
 * the name keeps its length.
 */
#include "decoding/DownloadFileName.h"

namespace {

constexpr QChar kReplacement = QLatin1Char('_');

bool isUnsafe(QChar c) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

} // namespace

QString DownloadFileName::safe(const QString& satelliteName) {
    QString name = satelliteName;
    for (QChar& c : name) {
        if (isUnsafe(c))
            c = kReplacement;
    }
    for (int i = 0; i < name.size();) {
        int end = i;
        while (end < name.size() && name.at(end) == QLatin1Char('.'))
            ++end;
        // a..b becomes a__b, while the single dot in a.txt stays.
        if (end - i >= 2)
            name.replace(i, end - i, QString(end - i, kReplacement));
        i = end == i ? i + 1 : end;
    }
    return name;
}
