/*
 * Gathers the scale's settings from the screen's lists, the file or the scale itself, and turns a
 * reading into quantity text. Each source yields the same AjusteBalanca, so MesmoAjuste can
 * compare settings wherever they came from.
 */
#include "sale/entrada/BalancaVenda.h"

#include "platform/devices/Balanca.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"

namespace {

// Writes `destino` only after a successful parse; AjusteDoArquivo relies on this to keep the
// earlier value.
void inteiro(const files::LinesFile &f, int linha, int &destino)
{
    bool ok = false;
    const int valor = regional::toInt(f.line(linha).trimmed(), &ok);
    if (ok)
        destino = valor;
}

} // namespace

AjusteBalanca AjusteDasListas(const ConfigBalanca &listas)
{
    AjusteBalanca a;
    a.modelo = listas.modelo;
    a.serial = listas.SerialDaBalanca();
    return a;
}

AjusteBalanca AjusteDoArquivo(const files::LinesFile &arquivo, AjusteBalanca atual)
{
    inteiro(arquivo, 6, atual.modelo);
    inteiro(arquivo, 2, atual.serial.dataBits);
    inteiro(arquivo, 1, atual.serial.baud);
    // The port is taken as it stands, untrimmed and unchecked, so unlike the numbers above it
    // always replaces the earlier one.
    atual.serial.porta = arquivo.line(12);
    return atual;
}

AjusteBalanca AjusteDaBalanca(const devices::TACBrBAL &balanca)
{
    AjusteBalanca a;
    a.modelo = balanca.Modelo();
    a.serial = balanca.Serial();
    return a;
}

bool MesmoAjuste(const AjusteBalanca &a, const AjusteBalanca &b)
{
    const devices::ConfigSerial &x = a.serial;
    const devices::ConfigSerial &y = b.serial;
    return a.modelo == b.modelo && x.porta == y.porta && x.baud == y.baud && x.dataBits == y.dataBits
           && x.paridade == y.paridade && x.stopBits == y.stopBits && x.handshake == y.handshake;
}

bool QuantidadeDaLeitura(const devices::LeituraBalanca &leitura, QString *quantidade)
{
    using L = devices::LeituraBalanca;
    switch (leitura.estado) {
    case L::Peso:
        // Comparing the formatted texts applies the display's rounding: 0.0004 shows the same as
        // zero and leaves the field alone, while -0.5 passes and becomes "0" below.
        if (regional::formatFloat(u"######0.000", leitura.peso) == regional::formatFloat(u"######0.000", 0.0))
            return false;
        *quantidade = leitura.peso > 0 ? regional::formatFloat(u"######0.###", leitura.peso) : QStringLiteral("0");
        return true;
    case L::Negativo:
    case L::Instavel:
    case L::Sobrecarga:
        *quantidade = QStringLiteral("0");
        return true;
    case L::SemLeitura:
        break;
    }
    // `*quantidade` is left unwritten here, so callers must check the result first.
    return false;
}
