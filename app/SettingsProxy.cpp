#include "app/SettingsProxy.h"

#include "app/SettingsHolder.h"
#include "app/SettingsTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMetaMethod>

#include <array>

namespace {

// Coordinates are kept in the locale's number format, but a file written
// under another locale, or the defaults with their decimal comma, must still
// mean the same degrees: "." and "," are both taken as the decimal separator
// (a coordinate never reaches 1000, so neither can be a group separator) and
// replaced by the locale's own. Text that is no number is left as it is.
QString inLocaleFormat(const QString& coordinate) {
    QString plain = coordinate.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool isNumber = false;
    plain.toDouble(&isNumber);
    if (!isNumber) {
        return coordinate;
    }
    return plain.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

SettingsProxy::SettingsProxy(SettingsHolder* holder, QObject* parent)
    : QObject(parent), m_holder(holder), m_keyring(QCoreApplication::applicationName()) {
    loadSettings(false);
}

bool SettingsProxy::saveSettings() {
    for (const SettingsGroup& group : SettingsTable::groups()) {
        m_settings.beginGroup(group.name);
        for (const SettingsKey& key : group.keys) {
            const QVariant value = m_holder->property(key.property);
            switch (key.kind) {
            case SettingsKey::Kind::Plain:
                m_settings.setValue(key.key, value);
                break;
            case SettingsKey::Kind::Coordinate:
                m_settings.setValue(key.key, inLocaleFormat(value.toString()));
                break;
            case SettingsKey::Kind::Password:
                // Also drops a password an earlier version kept in the file.
                m_settings.remove(key.key);
                savePassword(value.toString(), m_holder->usp);
                break;
            }
        }
        qInfo().noquote() << QStringLiteral("Successfully saved %1 settings").arg(group.name);
        m_settings.endGroup();
    }
    m_settings.sync();
    qInfo("Successfully saved every setting");
    return true;
}

bool SettingsProxy::loadSettings() {
    return loadSettings(true);
}

bool SettingsProxy::loadSettings(bool emits) {
    m_settings.sync();
    for (const SettingsGroup& group : SettingsTable::groups()) {
        m_settings.beginGroup(group.name);
        for (const SettingsKey& key : group.keys) {
            QVariant value = m_settings.value(key.key, key.defaultValue);
            value.convert(key.defaultValue.userType());
            if (key.kind == SettingsKey::Kind::Coordinate) {
                value = inLocaleFormat(value.toString());
            }
            m_holder->setProperty(key.property, value);
        }
        // The password last, once the group has told whether it is kept in the keyring.
        for (const SettingsKey& key : group.keys) {
            if (key.kind == SettingsKey::Kind::Password) {
                m_holder->setProperty(key.property, loadPassword(key));
            }
        }
        if (emits) {
            announce(group);
            qInfo().noquote() << QStringLiteral("Emitted %1 settings").arg(group.name);
        }
        m_settings.endGroup();
    }
    return true;
}

// Saving with "Store" off deletes the password, so one stored earlier does
// not outlive the operator's choice.
void SettingsProxy::savePassword(const QString& password, bool store) {
    if (store) {
        m_keyring.write(password);
    } else {
        m_keyring.remove();
    }
}

// From the keyring when the operator chose to store it there; else from a
// "password" key an earlier version kept in the file (removed at the next
// save); else the placeholder.
QVariant SettingsProxy::loadPassword(const SettingsKey& key) {
    if (m_holder->usp) {
        if (const std::optional<QString> stored = m_keyring.read()) {
            return *stored;
        }
    }
    return m_settings.value(key.key, key.defaultValue).toString();
}

// The group's signal, "load<group>Settings", carries its values in table order.
void SettingsProxy::announce(const SettingsGroup& group) {
    std::vector<QVariant> values;
    QByteArray signature = "load" + group.name.toLatin1() + "Settings(";
    for (const SettingsKey& key : group.keys) {
        values.push_back(m_holder->property(key.property));
        signature += values.back().typeName() + QByteArray(",");
    }
    signature.back() = ')';
    const int index = metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature));
    Q_ASSERT_X(index >= 0, "SettingsProxy::announce", signature.constData());
    std::array<QGenericArgument, 10> arguments;
    for (size_t i = 0; i < values.size(); ++i) {
        arguments[i] = QGenericArgument(values[i].typeName(), values[i].constData());
    }
    metaObject()->method(index).invoke(this, Qt::DirectConnection, arguments[0], arguments[1], arguments[2],
                                       arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                                       arguments[8], arguments[9]);
}
