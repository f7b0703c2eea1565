#pragma once
// Standard output and error for a program built for the GUI subsystem
// (which has no console of its own, so a screensaver opens no console
// window): kept where they were redirected, else the console of the
// program that started it, if any. Started with neither (from Explorer, a
// shortcut, the Run box), what it prints is kept and shown in a message
// box as it ends, so an error is never lost.
namespace ml {

// Also puts both in binary mode, so traces and messages are byte for byte
// what the other builds write, and a console shows their UTF-8 as typed.
void attach_console();

// At the end of the program: shows what was kept, if anything; returns
// `status`.
int finish_console(int status);

}  // namespace ml
