#pragma once

// Every area's screens registered with the routing table, as the program
// registers them before the main window builds its ribbon.
void RegistraTelasPrograma();
