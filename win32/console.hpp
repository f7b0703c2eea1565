#pragma once
// Standard output and error for a program built for the GUI subsystem
// (which has no console of its own, so a screensaver opens no console
// window): kept where they were redirected, else the console of the
// program that started it, if any.
namespace ml {

// Also puts both in binary mode, so traces and messages are byte for byte
// what the other builds write.
void attach_console();

}  // namespace ml
