#pragma once
// Service orders: captions, warranty text, the order with its service and part lines, the catalogue.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace db {
class Connection;
}

namespace servico {

// ---------------------------------------------------------------------------
// Order numbers and part codes
// ---------------------------------------------------------------------------

// The order number a typed text names: a whole number (32-bit, blanks
// around ignored, leading zeros ignored: "012" is order 12). Anything else
// (empty, letters, decimals, a negative number) is 0, which names no order.
int NumeroOrdem(const QString &texto);
// How an order number is stored in ORDSERVICO.CODIGO's text form and in the
// CODIGO of its service and part lines: the plain number, "12".
QString TextoNumeroOrdem(int numero);
// A typed number rewritten the stored way ("012" -> "12"; not a number -> "0").
QString NormalizaNumeroOrdem(const QString &texto);
// The number as the order print shows it: five digits, "00007" (longer
// numbers keep their digits).
QString NumeroOrdemImpresso(int numero);

// A part code as ORDARQPROD.CODPROD keeps it: a whole number in 32-bit range
// with six digits ("45" -> "000045", "1234567" stays), any other text only
// trimmed ("ABC", a 13-digit barcode). The same rule as the product registry.
QString CodigoPeca(const QString &texto);

// ---------------------------------------------------------------------------
// Status
// ---------------------------------------------------------------------------

inline constexpr int kQuantidadeStatus = 8;
// The stored value of a concluded order.
inline const QString kStatusConcluido = QStringLiteral("8");

// The eight items of "Andamento do Serviço", in order (stored value = index + 1).
QStringList ItensStatus();
// The screen's text of a stored status ("3" -> "03 - Serviço Autorizado");
// empty for an empty status or any value outside 1..8.
QString TextoStatusTela(const QString &status);
// The printed text of a stored status ("3" -> "03-  Serviço Autorizado",
// "6" -> "06 - Sem Conserto"); "00 - Não Informado" for an empty status,
// one that is no number, or a number outside 1..8.
QString TextoStatusImpresso(const QString &status);
// The position 1..8 a stored status names; 0 when it names none (empty,
// letters, out of range), so the status group shows no item chosen.
int PosicaoStatus(const QString &status);

// ---------------------------------------------------------------------------
// Technicians (the sellers' registry)
// ---------------------------------------------------------------------------

inline const QString kTecnicoNaoInformado = QStringLiteral("Não Informado..");
// A seller code as TECNICO keeps it: four digits, "0001".
QString CodigoTecnico(int codigo);
// An item of the technician list: "0001 - JOAO".
QString ItemTecnico(int codigo, const QString &nome);

// ---------------------------------------------------------------------------
// Captions of the descriptive fields and warranty text (settings files)
// ---------------------------------------------------------------------------

inline const QString kArquivoEquipamento = QStringLiteral("C:\\Kestrum\\Tamsa\\Equipamento.ini");
inline const QString kArquivoGarantia = QStringLiteral("C:\\Kestrum\\Tamsa\\Garantia.txt");
inline constexpr int kQuantidadeLegendas = 5;

// "Equipamento", "Ano", "Marca", "Km/Outros", "Modelo".
QStringList LegendasPadrao();
// The five captions: the defaults, each replaced by its line (0..4) of
// Equipamento.ini where the file has that line.
QStringList LeLegendasEquipamento();
// Writes the five captions as the file's five lines (replacing it).
// False with the reason in *erro.
bool GravaLegendasEquipamento(const QStringList &legendas, QString *erro = nullptr);
// Writes the defaults when the file is missing (the order search does this
// on opening). False with the reason when the write failed.
bool CriaLegendasSeFaltar(QString *erro = nullptr);

// The built-in warranty text of three lines, used while Garantia.txt is missing.
QStringList GarantiaPadrao();
// Whether Garantia.txt exists.
bool ExisteGarantia();
// The warranty text: the file's lines, or the built-in text when missing.
QStringList LeGarantia();
// The lines the order print shows: the first four of the file (fewer when
// shorter, none when empty), or the built-in three.
QStringList GarantiaImpressa();
// Writes the lines as Garantia.txt (replacing it). False with the reason.
bool GravaGarantia(const QStringList &linhas, QString *erro = nullptr);

// ---------------------------------------------------------------------------
// Printing an order from the order screen ("&H-Imprimir Ordem")
// ---------------------------------------------------------------------------

// What the order screen hands the order print (with its connection): the order's row (ID, as
// numbers may repeat), its number, and the technician line's text as the
// screen shows it (the seller's name, "Não Informado.." or the item just
// chosen). The print reads everything else itself and shows the logo.
struct ImpressaoDaTela {
    qint64 id = 0;
    int numero = 0;
    QString tecnico;
};
using ImprimeOrdemFn = std::function<void(db::Connection &, const ImpressaoDaTela &)>;
// The print screens register the routine; the order screen calls it.
void RegistraImpressaoOrdem(ImprimeOrdemFn fn);
// False when no print is registered.
bool ImprimeOrdemDaTela(db::Connection &c, const ImpressaoDaTela &pedido);

// ---------------------------------------------------------------------------
// The order search of the order screen
// ---------------------------------------------------------------------------

// Opens the search on the connection given and returns the row (ID) of the
// order chosen, 0 when it closed without a choice. The search screens
// register it; the order screen calls it.
using BuscaOrdemFn = std::function<qint64(db::Connection &)>;
void RegistraBuscaOrdem(BuscaOrdemFn fn);
bool BuscaOrdemRegistrada();
// 0 when no search is registered.
qint64 BuscaOrdemDaTela(db::Connection &c);

} // namespace servico
