/*
 * Turns the unlabelled samples of a measurement file into text by replaying the schedule its
 * header describes. One table per group pairs each selection flag with a label, an encoding and a
 * unit, and a Schedule built on the same table tells when the group was sampled. render goes from
 * one due time to the next, where writeLines walks the tables of the due groups and sampleText
 * takes bytes from one shared reader. Nothing in the file marks a position, so a read of the wrong
 * width or out of order shifts every later value.
 */
#include "obc-packet-helpers/UniversalMeasurementFile.h"

#include "obc-packet-helpers/MeasurementSampleReader.h"
#include "obc-packet-helpers/ReadableFormat.h"
#include "obc-packet-helpers/UplinkMeasurementRequestPacket.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace k1obc {

namespace {

enum class Sample {
    Temperature, // signed 16-bit tenths of a degree
    Unsigned,    // unsigned 16-bit: current, voltage, light sensor, serial
    Timestamp,   // unsigned 32-bit seconds since 1970
    Motion,      // three signed 16-bit counts x, y, z
    Radfet,      // int24
    Flag,        // one byte
};

// One selectable quantity of a group: written as the group's prefix, label,
// value and unit on a line of its own when its selection flag is set.
template <typename Selection> struct Line {
    int (*selected)(const Selection&);
    const char* label;
    Sample sample;
    const char* unit;
};

// Each table in the order the satellite writes the samples, which is the
// order of the selection flags from the top bit down.
using Solar = MeasurementSelectionSolar;
// With all seven flags set a panel takes 16 bytes, six 16-bit samples and a 32-bit timestamp. The
// labels begin with a space because render puts the panel name in front.
const Line<Solar> solarLines[] = {
    {[](const Solar& s) { return s.selectTemperature(); }, " temperature: ", Sample::Temperature, " C"},
    {[](const Solar& s) { return s.selectLightSensor(); }, " light sensor: ", Sample::Unsigned, ""},
    {[](const Solar& s) { return s.selectInputCurrent(); }, " input current: ", Sample::Unsigned, " mA"},
    {[](const Solar& s) { return s.selectInputVoltage(); }, " input voltage: ", Sample::Unsigned, " mV"},
    {[](const Solar& s) { return s.selectOutputCurrent(); }, " output current: ", Sample::Unsigned, " mA"},
    {[](const Solar& s) { return s.selectOutputVoltage(); }, " output voltage: ", Sample::Unsigned, " mV"},
    {[](const Solar& s) { return s.selectTimestamp(); }, " timestamp: ", Sample::Timestamp, ""},
};

using Pcu = MeasurementSelectionPcu;
// usePcu2 has no line because it brings no sample; render uses it for the prefix. A full selection
// takes 28 bytes: 13 values of two bytes and two flags of one.
const Line<Pcu> pcuLines[] = {
    {[](const Pcu& s) { return s.selectSdc1InputCurrent(); }, " input current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectSdc1OutputCurrent(); }, " output current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectSdc1OutputVoltage(); }, " output voltage: ", Sample::Unsigned, " mV"},
    {[](const Pcu& s) { return s.selectSdc2InputCurrent(); }, " input current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectSdc2OutputCurrent(); }, " output current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectSdc2OutputVoltage(); }, " output voltage: ", Sample::Unsigned, " mV"},
    {[](const Pcu& s) { return s.selectRegulatedBusVoltage(); }, " regulated bus voltage: ", Sample::Unsigned,
     " mV"},
    {[](const Pcu& s) { return s.selectUnregulatedBusVoltage(); },
     " unregulated bus voltage: ", Sample::Unsigned, " mV"},
    {[](const Pcu& s) { return s.selectObc1Current(); }, " OBC1 current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectObc2Current(); }, " OBC2 current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectBatteryVoltage(); }, " battery voltage: ", Sample::Unsigned, " mV"},
    {[](const Pcu& s) { return s.selectBatteryChargeCurrent(); },
     " battery charge current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectBatteryDischargeCurrent(); },
     " battery dischage current: ", Sample::Unsigned, " mA"},
    {[](const Pcu& s) { return s.selectBatteryChargeEnabled(); }, " battery charge enabled: ", Sample::Flag,
     ""},
    {[](const Pcu& s) { return s.selectBatteryDischargeEnabled(); },
     " battery discharge enabled: ", Sample::Flag, ""},
};

using Mpu = MeasurementSelectionMpu;
const Line<Mpu> motionLines[] = {
    {[](const Mpu& s) { return s.selectMpu1Temperature(); }, "MPU1 temperature: ", Sample::Temperature, " C"},
    {[](const Mpu& s) { return s.selectMpu1Gyroscope(); }, "MPU1 gyroscope: ", Sample::Motion, ""},
    {[](const Mpu& s) { return s.selectMpu1Magnetometer(); }, "MPU1 magnetometer: ", Sample::Motion, ""},
    {[](const Mpu& s) { return s.selectMpu2Temperature(); }, "MPU2 temperature: ", Sample::Temperature, " C"},
    {[](const Mpu& s) { return s.selectMpu2Gyroscope(); }, "MPU2 gyroscope: ", Sample::Motion, ""},
    {[](const Mpu& s) { return s.selectMpu2Magnetometer(); }, "MPU2 magnetometer: ", Sample::Motion, ""},
};

// The silent-mode flag selects no sample.
using ObcCom = MeasurementSelectionObcCom;
const Line<ObcCom> obcComLines[] = {
    {[](const ObcCom& s) { return s.selectRtcc1Temperature(); }, "RTCC1 temperature: ", Sample::Temperature,
     " C"},
    {[](const ObcCom& s) { return s.selectRtcc2Temperature(); }, "RTCC2 temperature: ", Sample::Temperature,
     " C"},
    {[](const ObcCom& s) { return s.selectObcTemperature(); }, "OBC temperature: ", Sample::Temperature,
     " C"},
    {[](const ObcCom& s) { return s.selectComCurrent(); }, "COM current: ", Sample::Unsigned, " mA"},
    {[](const ObcCom& s) { return s.selectEps2aTemperature1(); },
     "EPS2A temperature#1: ", Sample::Temperature, " C"},
    {[](const ObcCom& s) { return s.selectEps2aTemperature2(); },
     "EPS2A temperature#2: ", Sample::Temperature, " C"},
    {[](const ObcCom& s) { return s.selectComVoltage(); }, "COM voltage: ", Sample::Unsigned, " mV"},
    {[](const ObcCom& s) { return s.selectComTemperature(); }, "COM temperature: ", Sample::Temperature,
     " C"},
    {[](const ObcCom& s) { return s.selectSpectrumTemperature(); },
     "Spectrum analyzer temperature: ", Sample::Temperature, " C"},
};

using Tid = MeasurementSelectionTid;
const Line<Tid> tidLines[] = {
    {[](const Tid& s) { return s.selectTid1Temperature(); }, "TID1 temperature: ", Sample::Temperature, " C"},
    {[](const Tid& s) { return s.selectTid1Serial(); }, "TID1 serial: ", Sample::Unsigned, ""},
    {[](const Tid& s) { return s.selectTid1Radfet1(); }, "TID1 RADFET1: ", Sample::Radfet, "uV"},
    {[](const Tid& s) { return s.selectTid1Radfet2(); }, "TID1 RADFET2: ", Sample::Radfet, "uV"},
    {[](const Tid& s) { return s.selectTid1Voltage(); }, "TID1 voltage: ", Sample::Unsigned, "mV"},
    {[](const Tid& s) { return s.selectTid2Temperature(); }, "TID2 temperature: ", Sample::Temperature, " C"},
    {[](const Tid& s) { return s.selectTid2Serial(); }, "TID2 serial: ", Sample::Unsigned, ""},
    {[](const Tid& s) { return s.selectTid2Radfet1(); }, "TID2 RADFET1: ", Sample::Radfet, "uV"},
    {[](const Tid& s) { return s.selectTid2Radfet2(); }, "TID2 RADFET2: ", Sample::Radfet, "uV"},
    {[](const Tid& s) { return s.selectTid2Voltage(); }, "TID2 voltage: ", Sample::Unsigned, "mV"},
};

// Takes one sample off the reader, moving it on by the width of the encoding: six bytes for
// Motion, three for Radfet, one for Flag. Call it exactly once per selected line, in file order.
QString sampleText(Sample sample, MeasurementSampleReader& reader) {
    switch (sample) {
    case Sample::Temperature:
        return ReadableFormat::tenths(reader.readInt16());
    case Sample::Unsigned:
        return QString::number(reader.readUInt16());
    case Sample::Timestamp: {
        const quint32 seconds = reader.readUInt32();
        // The date follows the time zone of the rendering machine, so the same file can show
        // another date elsewhere; the raw seconds stay the same.
        return QString::number(seconds) + QLatin1Char(' ') +
               QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).toString(Qt::TextDate);
    }
    case Sample::Motion: {
        // Separate statements fix the reading order as x, y, z.
        const qint16 x = reader.readInt16();
        const qint16 y = reader.readInt16();
        const qint16 z = reader.readInt16();
        return QStringLiteral("X=%1 Y=%2 Z=%3").arg(x).arg(y).arg(z);
    }
    case Sample::Radfet:
        return QString::number(reader.readInt24());
    case Sample::Flag:
        return QString::number(reader.readByte());
    }
    return QString();
}

template <typename Selection, std::size_t Count>
void writeLines(QTextStream& out, const QString& prefix, const Selection& selection,
                const Line<Selection> (&lines)[Count], MeasurementSampleReader& reader) {
    for (const Line<Selection>& line : lines) {
        // An unselected quantity has no bytes in the file, so it must not touch the reader. A
        // solar panel with only temperature and timestamp selected takes 2 + 4 = 6 bytes.
        if (line.selected(selection))
            out << prefix << line.label << sampleText(line.sample, reader) << line.unit << '\n';
    }
}

// A group samples at every multiple of its interval, once its selection asks
// for at least one of its quantities and its interval is not zero. A
// selection of no quantity (the PCU word with only usePcu2 set, say) reads
// nothing, and would head empty time steps to the end of the measurement.
struct Schedule {
    bool enabled;
    qint64 intervalMs;

    // The interval counts units of unitMs: a radiation interval of 3 gives 3 * 300000 = 900000 ms.
    // Pass the table that writeLines will use, so that enabled agrees with what would be read.
    template <typename Selection, int Count>
    Schedule(const Selection& selection, const Line<Selection> (&lines)[Count], int interval, qint64 unitMs)
        : enabled(interval > 0 && selectsAny(selection, lines)), intervalMs(interval * unitMs) {}

    // Testing enabled first keeps a zero interval from becoming the divisor.
    bool dueAt(qint64 elapsedMs) const { return enabled && elapsedMs % intervalMs == 0; }

    // The first time after elapsedMs the group is due; never when disabled.
    qint64 dueAfter(qint64 elapsedMs) const {
        // The division drops the partial interval and one whole interval is added, so the result
        // lies strictly after elapsedMs: at 5000 ms, 0 gives 5000, 7000 gives 10000 and 10000
        // gives 15000.
        return enabled ? (elapsedMs / intervalMs + 1) * intervalMs : std::numeric_limits<qint64>::max();
    }

    template <typename Selection, int Count>
    static bool selectsAny(const Selection& selection, const Line<Selection> (&lines)[Count]) {
        for (const Line<Selection>& line : lines) {
            if (line.selected(selection))
                return true;
        }
        return false;
    }
};

// Adds the time in minutes or seconds when it divides evenly: 120000 ms also reads 2min, 90000 ms
// reads 90sec, and 1500 ms stays as it is. Minutes come first because a whole minute would pass
// the seconds test too.
QString elapsedLine(qint64 elapsedMs) {
    QString line = QStringLiteral("========== Elapsed time: %1ms").arg(elapsedMs);
    if (elapsedMs % 60000 == 0)
        line += QStringLiteral(" - %1min").arg(elapsedMs / 60000);
    else if (elapsedMs % 1000 == 0)
        line += QStringLiteral(" - %1sec").arg(elapsedMs / 1000);
    return line + QLatin1Char('\n');
}

} // namespace

void UniversalMeasurementFile::render(const QByteArray& file, QTextStream& out) {
    // The header is the request without its type byte.
    const auto header = UplinkMeasurementRequestPacket::fromBytes(
        QByteArray(1, char(UplinkPacketType_MeasurementRequest)) + file.left(headerBytes));
    MeasurementSampleReader reader(file, headerBytes);

    // The header gives motion intervals in tenths of a second, radiation in units of five minutes
    // and the others in seconds. The last argument brings them all to milliseconds, so that their
    // due times compare.
    const Schedule solar(header.solar(), solarLines, header.intervalSolarSec(), 1000);
    const Schedule pcu(header.pcu(), pcuLines, header.intervalPcuSec(), 1000);
    const Schedule motion(header.mpu(), motionLines, header.intervalMpuDecisec(), 100);
    const Schedule obcCom(header.obcCom(), obcComLines, header.intervalObcComSec(), 1000);
    const Schedule tid(header.tid(), tidLines, header.intervalTid5min(), 300000);
    // With solar every 2 s and motion every 0.5 s this gives 500, 1000, 1500 and then 2000, where
    // both are due. With no group enabled it gives the largest qint64, which is beyond totalMs, so
    // the loop never starts.
    const auto nextDue = [&](qint64 elapsedMs) {
        return std::min({solar.dueAfter(elapsedMs), pcu.dueAfter(elapsedMs), motion.dueAfter(elapsedMs),
                         obcCom.dueAfter(elapsedMs), tid.dueAfter(elapsedMs)});
    };

    // From one due time to the next: a group whose interval outlasts the
    // data would otherwise take millions of empty steps to the stated end.
    const qint64 totalMs = qint64(header.durationMinutes()) * 60000;
    const QString pcuPrefix = header.pcu().usePcu2() ? QStringLiteral("PCU2") : QStringLiteral("PCU1");

    // No samples are expected at time 0, and the end is included: one minute at a 10 s interval
    // gives six steps, 10000 to 60000. Times are 64-bit because 65535 minutes make 3932100000 ms,
    // more than a 32-bit int holds.
    for (qint64 elapsedMs = nextDue(0); elapsedMs <= totalMs; elapsedMs = nextDue(elapsedMs)) {
        const bool solarDue = solar.dueAt(elapsedMs);
        const bool pcuDue = pcu.dueAt(elapsedMs);
        const bool motionDue = motion.dueAt(elapsedMs);
        const bool obcComDue = obcCom.dueAt(elapsedMs);
        const bool tidDue = tid.dueAt(elapsedMs);
        // Tested before the heading, so that no heading stands without samples, and only once per
        // step, so that a step once begun is written in full.
        if (reader.atEnd())
            break;
        out << elapsedLine(elapsedMs);
        // The file holds all selected samples of panel 1, then those of panel 2, and so on to
        // panel 6.
        for (int panel = 1; solarDue && panel <= 6; ++panel)
            writeLines(out, QStringLiteral("Solar panel %1").arg(panel), header.solar(), solarLines, reader);
        // When several groups fall due together their samples follow in the order of these blocks,
        // so the blocks cannot trade places.
        if (pcuDue)
            writeLines(out, pcuPrefix, header.pcu(), pcuLines, reader);
        if (motionDue)
            writeLines(out, QString(), header.mpu(), motionLines, reader);
        if (obcComDue)
            writeLines(out, QString(), header.obcCom(), obcComLines, reader);
        if (tidDue)
            writeLines(out, QString(), header.tid(), tidLines, reader);
    }
}

// Holds the whole text in memory, unlike the overload it calls. The flush leaves nothing pending
// in the stream before text is returned.
QString UniversalMeasurementFile::render(const QByteArray& file) {
    QString text;
    QTextStream out(&text);
    render(file, out);
    out.flush();
    return text;
}

} // namespace k1obc
