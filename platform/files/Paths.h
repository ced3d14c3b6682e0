#pragma once
#include <QString>

// Where the Windows paths and port names the program was written with end up
// on this machine. Every file name in the code goes through here.
namespace files {

// $MARVETTA_HOME, else ~/.local/share/marvetta. No trailing slash.
QString dataRoot();

// A Windows path such as "C:\Kestrum\Tamsa\Cupom.INI" becomes
// <root>/c/kestrum/tamsa/cupom.ini: drive letter and every component
// lower-cased, so spellings that differ only in case name one file.
// A path without a drive is taken relative to the program's folder.
// An absolute POSIX path is returned unchanged.
QString mapPath(const QString &windowsPath);

// Same mapping onto another root (the server's data root for "host:path").
QString mapPathOnto(const QString &root, const QString &windowsPath);

// The program's own folder (where the original kept its pictures and
// settings beside the executable): <root>/programa, no trailing slash.
QString programFolder();
// A file in the program's folder, name lower-cased.
QString programFile(const QString &name);

// Creates the folders a mapped file needs. False when that fails.
bool ensureParentFolder(const QString &filePath);

// Whether files can be written in `folder` (made if missing): a probe of
// `bytes` is written, flushed to the disk and removed. False with the reason
// in Portuguese ("O disco está cheio.", "A pasta está protegida contra
// gravação (somente leitura).", ...).
bool podeGravarNaPasta(const QString &folder, qint64 bytes, QString *motivo);

// Printer ports and serial ports.
struct PortTarget {
    enum Kind { Device, CupsQueue, Path };
    Kind kind = Path;
    QString target; // device file, CUPS queue name, or mapped file path
};

// "LPT1".."LPT3" -> /dev/usb/lp0.. or /dev/lp0..; "COM1".. -> /dev/ttyUSB0..
// where present, else /dev/ttyS0..; "\\host\name" -> CUPS queue "name";
// anything else is a file path (mapped like every path). A trailing ':' on
// a port name ("LPT1:") is ignored.
PortTarget mapPort(const QString &portName);

// Lets a test or a shop's setup send a port somewhere else (a pty pair
// standing in for a scale, a file standing in for a printer port).
void setPortOverride(const QString &portName, const QString &devicePath);
void clearPortOverrides();

} // namespace files
