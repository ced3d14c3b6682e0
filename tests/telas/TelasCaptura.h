#pragma once
// The screens the captures open, and the shop they open over: every screen
// the program registers, with those reached only from others (the login's,
// the boxes, the sale's closings) registered to open on their own.
#include <QString>

class TLogon;
namespace testsupport {
class TempRoot;
}

// The demo shop in `root` (its receipt settings too), opened by `logon`, a
// cash session open on terminal 1 and the master logged in. False with the
// reason.
bool PreparaLojaDasTelas(testsupport::TempRoot &root, TLogon &logon, QString *erro);

// Every screen of the program, and those the others open, by class name in
// the routing table.
void RegistraTelasDasCapturas();
