// The collection server's replies of any content: the token of a login
// reply and the results of a bulk upload, read as the uploader reads them.
#include "upload/CollectionServer.h"

#include "fuzz/FuzzEnvironment.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEnvironment::start();
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QString token;
    CollectionServer::parseToken(body, token);
    QJsonArray results;
    if (CollectionServer::parseResults(body, results))
        for (const QJsonValue& result : results)
            result.toObject().value(QLatin1String("message")).toString();
    return 0;
}
