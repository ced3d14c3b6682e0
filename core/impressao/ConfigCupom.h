#pragma once
#include <QString>
#include <QStringList>

// The receipt settings of this terminal, "C:\kestrum\tamsa\Cupom.INI".
// Every printing screen reads them just before it prints, so a change in
// the receipt-printer set-up takes effect at the next print.
struct ConfigCupom {
    // Lines 0-8 as the readers take them: defaults, then the trimmed lines.
    QString Linha0 = QStringLiteral("S");
    QString Linha1 = QStringLiteral("S");
    QString TipoImpressora = QStringLiteral("M");
    QString VerificaEstoque = QStringLiteral("N");
    QString Linha5 = QStringLiteral("15");
    QString LayoutCupom = QStringLiteral("N");
    QString ImprimeCliente = QStringLiteral("N");
    QString ModoCupom = QStringLiteral("1"); // "1" 40 columns, "2" 80 columns
    // The rest as written.
    QString DestinoCupom;   // line 9, untrimmed
    QString PortaCupom;     // line 14
    int FonteCupom = 7;     // line 10
    int AvancoPapel = 5;    // line 15
    int ViasCupom = 1;      // line 16
    int FonteTelaVenda = 10; // line 17
    bool existe = false;
    QStringList linhas; // the file as read

    static ConfigCupom Le();
    // The same, read again only when the file changed (its time, size or
    // presence) since the last call: what a sale's every item asks.
    static ConfigCupom Atual();
    QString linha(int i) const { return linhas.value(i); }
};

inline const QString kCupomIni = QStringLiteral("C:\\kestrum\\tamsa\\Cupom.INI");

// A whole number in a settings line, or the fallback.
int NumeroDaLinha(const QString &linha, int padrao);

// The pitch code sent before a text to a printer: "1" chr(15), "2" chr(14),
// "3" chr(18), anything else none (empty).
QString CodigoPasso(const QString &modo);

// Font size of the text preview: line 10 of "C:\kestrum\tamsa\fonte.INI",
// or of Cupom.INI when fonte.INI is missing; 7 when not a whole number.
int FontePreview();

// The receipt footer file, written only by TFormMenComanda (core/admin).
extern const QString kComandaIni; // "C:\kestrum\tamsa\Comanda.INI"

// The footer lines a receipt prints: lines 0 to 3 of Comanda.INI, leaving out
// the blank ones (a missing file or line is blank). Trimmed, or as typed when
// `apara` is false (the receipt rebuild prints them untrimmed).
QStringList RodapeCupom(bool apara = true);
