#pragma once

#include "tracking/station/SerialPortSettings.h"

#include <QByteArray>

#include <initializer_list>

// The command sets of the CAT-controlled transceivers, in one place.
namespace cat {

// The receive mode's dial sits this far from the signal on every model.
constexpr int kModeOffsetHz = -1500;

// Yaesu FT-817 and FT-847: five bytes, four parameters then the opcode,
// written here in hexadecimal.
namespace yaesu {
constexpr char kModeDig[] = "0A00000007";
// FT-817: a wake-up byte string, then power on; FT-847: CAT on.
constexpr char kWakeUp[] = "0000000000";
constexpr char kPowerOn[] = "000000000F";
constexpr char kPowerOff[] = "000000008F";
constexpr char kCatOn[] = "0000000000";
constexpr char kCatOff[] = "0000000080";
constexpr char kClarifierOn[] = "0000000005";
constexpr char kClarifierZero[] = "00000000F5";
constexpr char kOpcodeSetFrequency = 0x01;
constexpr char kOpcodeClarifierOffset = char(0xF5);
// Clarifier direction parameter.
constexpr char kClarifierDown = 0x01;
constexpr char kClarifierUp = 0x00;
} // namespace yaesu

// ICOM CI-V: preamble, radio address 00, controller address E0, command,
// data, end of message.
namespace icom {
constexpr char kSetModeUsb[] = "FEFE00E00601FD";
constexpr char kSetFrequencyHead[] = "FEFE00E005";
constexpr char kEnd[] = "FD";
} // namespace icom

// Kenwood-style text commands (FT-991 and TS-2000), without a line end.
namespace text {
constexpr char kFt991ModeData[] = "MD02;";
constexpr char kFt991ClarifierReset[] = "RC;";
constexpr char kTs2000ModeUsb[] = "MD2;";
// "FA" with the frequency in hertz, zero-padded, and ";".
constexpr char kSetFrequency[] = "FA%1;";
constexpr int kFt991FrequencyDigits = 9;
constexpr int kTs2000FrequencyDigits = 11;
} // namespace text

// The bytes of a command written in hexadecimal above.
QByteArray bytes(const char* hex);
// Two decimal digits per byte, high digit in the high nibble.
char bcdByte(int twoDigits);
// value in byteCount BCD bytes, most significant first.
QByteArray bcdMostSignificantFirst(long value, int byteCount);
// value in byteCount BCD bytes, least significant first.
QByteArray bcdLeastSignificantFirst(long value, int byteCount);
// The requested rate when the radio offers it, else fallbackBaud.
int offeredBaudRate(int requestedBaud, std::initializer_list<int> offeredBaud, int fallbackBaud);
// FT-817 and FT-847: 4800, 9600 or 19200 baud, else 38400; two stop bits.
SerialPortSettings yaesuPortSettings(int requestedBaud);
// FT-991 and TS-2000: 4800 baud with two stop bits; 9600 or 19200, else
// 38400, with one.
SerialPortSettings textRadioPortSettings(int requestedBaud, int flowControl);
// The text command that sets the frequency, zero-padded to digits.
QByteArray setFrequencyText(long hz, int digits);

} // namespace cat
