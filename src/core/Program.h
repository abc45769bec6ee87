#pragma once
// Ending the program from anywhere: the sign-in dialog's "Exit", the sign-out
// screen, the main window's end command. The message loop ends; code that
// runs before the loop (the main window's creation) checks Terminated().
namespace Program {

void Terminate();
bool Terminated();
// Tests start each case with a running program again.
void ResetTerminated();

}  // namespace Program
