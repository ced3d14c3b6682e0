#pragma once
#include "core/dispositivos/ConfigBalanca.h"
#include "platform/devices/Serial.h"

#include <QString>

namespace devices {
class TACBrBAL;
struct LeituraBalanca;
} // namespace devices
namespace files {
class LinesFile;
} // namespace files

// The sale screen's scale: what it takes from Balanca.INI and what a reading
// writes into the quantity field. The screen's timers and handlers
// (UnitFaturaPaineis.cpp) use these.

inline const QString kMsgBalancaNaoLocalizada = QStringLiteral("Erro, Balança não localizada");
// Caption over the quantity field while a weighed product gets no reading.
inline const QString kRotuloBalancaSemLeitura = QStringLiteral("Balança sem leitura");
// Time limit of one weight request, in milliseconds.
inline constexpr int kTempoLimiteBalanca = 2000;

// What the scale is given: model number (-1 or 0: no scale) and its line.
struct AjusteBalanca {
    int modelo = -1;
    devices::ConfigSerial serial;
    bool temModelo() const { return modelo > 0; }
};

// From the screen's lists (the file's positions): the model's position, the
// baud rate and data bits of their lists, the port of line 12. Parity, stop
// bits and handshaking stay at the line's defaults.
AjusteBalanca AjusteDasListas(const ConfigBalanca &listas);

// What the activation timer reads from the file: the model from line 6, the
// data bits from line 2 and the baud rate from line 1, each a whole number,
// and the port from line 12. A line that is no whole number keeps what
// `atual` had, so a damaged file never stops the timer.
AjusteBalanca AjusteDoArquivo(const files::LinesFile &arquivo, AjusteBalanca atual);

// What the scale is set to now.
AjusteBalanca AjusteDaBalanca(const devices::TACBrBAL &balanca);
bool MesmoAjuste(const AjusteBalanca &a, const AjusteBalanca &b);

// A reading into the quantity field. A weight is written "######0.###"
// (1,25 kg -> "1,25", 2 kg -> "2") unless it shows as "0,000" with three
// decimals, which leaves the field as it is. A reading that is not a weight
// the scale stands by (negative, unstable, over capacity) writes "0", so a
// weight read before is not sold. No reading at all leaves the field.
// True when the field gets `quantidade`.
bool QuantidadeDaLeitura(const devices::LeituraBalanca &leitura, QString *quantidade);
