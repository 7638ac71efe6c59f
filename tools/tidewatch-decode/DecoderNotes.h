#pragma once

#include <QtGlobal>

// What reaches standard error besides the tool's own messages. The
// decoder's notes (every rejected frame, every sync packet) would repeat
// what the summary counts and the packets print, and could echo binary
// input to the terminal: they are dropped. Warnings about the input itself,
// given while an InputScope is alive, pass with the program's name before
// them, as do critical messages.
class DecoderNotes {
public:
    static void install();

    class InputScope {
    public:
        InputScope();
        ~InputScope();
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;
    };

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};
