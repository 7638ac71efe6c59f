/*
 * Walks a dotted path one record at a time, each step reading from the value the last one gave,
 * and stops at the first step that yields nothing.
 */
#include "obc-packet-helpers/views/GadgetPath.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

namespace k1obc {

namespace {

QVariant readProperty(const QVariant& gadget, const QString& name) {
    // Enumerations also have a meta-object, that of their scope, so the gadget flag is checked
    // before readOnGadget uses the raw data.
    const QMetaObject* meta = QMetaType::metaObjectForType(gadget.userType());
    if (meta == nullptr || !(QMetaType::typeFlags(gadget.userType()) & QMetaType::IsGadget))
        return QVariant();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return QVariant();
    return meta->property(index).readOnGadget(gadget.constData());
}

} // namespace

QVariant readGadgetPath(const QVariant& root, const QString& path) {
    QVariant current = root;
    for (const QString& step : path.split(QLatin1Char('.'))) {
        const int bracket = step.indexOf(QLatin1Char('['));
        current = readProperty(current, bracket < 0 ? step : step.left(bracket));
        if (bracket >= 0) {
            // For "acknowledgedCommands[2]" bracket is 20 and the size 23, so mid(21, 1) gives
            // "2".
            const int element = step.mid(bracket + 1, step.size() - bracket - 2).toInt();
            const QVariantList list = current.toList();
            current = element < list.size() ? list.at(element) : QVariant();
        }
        if (!current.isValid())
            return QVariant();
    }
    return current;
}

} // namespace k1obc
