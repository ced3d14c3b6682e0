/*
 * Turns stored service-order values into screen and print text and back, keeps the captions and
 * the warranty text in two settings files, and lets the order screen reach the print and the
 * search through registered callbacks. The conversions hold no state. The settings functions open
 * their file anew on each call, so a saved change is seen by the next read, and built-in text
 * stands in while a file is missing. The callbacks are the only shared state and must be
 * registered before the order screen uses them.
 */
#include "service/ordens/OrdensServico.h"

#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"

namespace servico {

// ---------------------------------------------------------------------------
// Order numbers and part codes
// ---------------------------------------------------------------------------

int NumeroOrdem(const QString &texto)
{
    // A failed conversion, zero and a negative number all end in the same 0, so callers need a
    // single test for "no order".
    bool ok = false;
    const int n = regional::toInt(texto.trimmed(), &ok);
    return ok && n > 0 ? n : 0;
}

QString TextoNumeroOrdem(int numero)
{
    return QString::number(numero);
}

QString NormalizaNumeroOrdem(const QString &texto)
{
    return TextoNumeroOrdem(NumeroOrdem(texto));
}

QString NumeroOrdemImpresso(int numero)
{
    return FormataValor(QStringLiteral("#00000"), 10, numero).trimmed();
}

QString CodigoPeca(const QString &texto)
{
    return NormalizaCodigo(texto);
}

// ---------------------------------------------------------------------------
// Status
// ---------------------------------------------------------------------------

QStringList ItensStatus()
{
    // The order is the mapping: position p reads index p - 1, so inserting or moving an item
    // changes what stored orders show. The count must stay equal to kQuantidadeStatus, which
    // bounds PosicaoStatus.
    return {
        QStringLiteral("01 - Entrada para serviço"),
        QStringLiteral("02 - Entrada para orçamento"),
        QStringLiteral("03 - Serviço Autorizado"),
        QStringLiteral("04 - Serviço sendo executado"),
        QStringLiteral("05 - Aguardando peças"),
        QStringLiteral("06 - Sem conserto"),
        QStringLiteral("07 - Orçamento concluido"),
        QStringLiteral("08 - Serviço concluido"),
    };
}

int PosicaoStatus(const QString &status)
{
    bool ok = false;
    const int n = regional::toInt(status.trimmed(), &ok);
    return ok && n >= 1 && n <= kQuantidadeStatus ? n : 0;
}

QString TextoStatusTela(const QString &status)
{
    const int p = PosicaoStatus(status);
    // Position 0 must be caught before the lookup, since at(-1) is out of range; "3" reads index
    // 2.
    return p ? ItensStatus().at(p - 1) : QString();
}

QString TextoStatusImpresso(const QString &status)
{
    // Kept apart from ItensStatus because the printed wording differs in items 3 and 6; a change
    // of status has to be made in both lists.
    static const QStringList impressos = {
        QStringLiteral("01 - Entrada para serviço"),
        QStringLiteral("02 - Entrada para orçamento"),
        QStringLiteral("03-  Serviço Autorizado"),
        QStringLiteral("04 - Serviço sendo executado"),
        QStringLiteral("05 - Aguardando peças"),
        QStringLiteral("06 - Sem Conserto"),
        QStringLiteral("07 - Orçamento concluido"),
        QStringLiteral("08 - Serviço concluido"),
    };
    const int p = PosicaoStatus(status);
    return p ? impressos.at(p - 1) : QStringLiteral("00 - Não Informado");
}

// ---------------------------------------------------------------------------
// Technicians
// ---------------------------------------------------------------------------

QString CodigoTecnico(int codigo)
{
    return FormataValor(QStringLiteral("0000"), 2, codigo).trimmed();
}

QString ItemTecnico(int codigo, const QString &nome)
{
    // The code has to stay in front: OrdemServico::AtribuiTecnico takes the technician from the
    // item's first four characters.
    return CodigoTecnico(codigo) + QStringLiteral(" - ") + nome;
}

// ---------------------------------------------------------------------------
// Settings files
// ---------------------------------------------------------------------------

QStringList LegendasPadrao()
{
    return {QStringLiteral("Equipamento"), QStringLiteral("Ano"), QStringLiteral("Marca"),
            QStringLiteral("Km/Outros"), QStringLiteral("Modelo")};
}

QStringList LeLegendasEquipamento()
{
    // Starting from the defaults covers a short file: with two lines, only "Equipamento" and "Ano"
    // are replaced. A blank line still counts as a line and gives a blank caption, and lines past
    // the fifth are ignored.
    QStringList legendas = LegendasPadrao();
    const files::LinesFile arquivo = files::LinesFile::open(kArquivoEquipamento);
    if (!arquivo.exists())
        return legendas;
    for (int i = 0; i < kQuantidadeLegendas && i < arquivo.count(); ++i)
        legendas[i] = arquivo.line(i);
    return legendas;
}

bool GravaLegendasEquipamento(const QStringList &legendas, QString *erro)
{
    files::LinesFile arquivo = files::LinesFile::open(kArquivoEquipamento);
    QStringList linhas;
    // value(i) gives an empty string past the end of the list, so a shorter list still writes five
    // lines, the missing captions blank.
    for (int i = 0; i < kQuantidadeLegendas; ++i)
        linhas << legendas.value(i);
    arquivo.setLines(linhas);
    return arquivo.save(erro);
}

bool CriaLegendasSeFaltar(QString *erro)
{
    // An existing file is left untouched, even one with fewer than five lines.
    if (files::LinesFile::open(kArquivoEquipamento).exists())
        return true;
    return GravaLegendasEquipamento(LegendasPadrao(), erro);
}

QStringList GarantiaPadrao()
{
    // The + joins two literals into one line, so the list has three entries and fits whole in the
    // four that GarantiaImpressa keeps.
    return {
        QStringLiteral("A mercadoria só será entregue mediante a apresentação deste, por favor, retire sua mercadoria"),
        QStringLiteral("dentro do prazo previsto ou no maximo em 30 dias."),
        QStringLiteral("para alterar essa mensagem, clique no menu do Ordem de Servico, no botão ")
            + QStringLiteral("\"M-Mensagem Garantia\"") + QStringLiteral("  // pode escrever aqui até 4 linhas."),
    };
}

bool ExisteGarantia()
{
    return files::LinesFile::open(kArquivoGarantia).exists();
}

QStringList LeGarantia()
{
    const files::LinesFile arquivo = files::LinesFile::open(kArquivoGarantia);
    return arquivo.exists() ? arquivo.lines() : GarantiaPadrao();
}

QStringList GarantiaImpressa()
{
    // mid copes with fewer than four lines by returning those there are.
    return LeGarantia().mid(0, 4);
}

bool GravaGarantia(const QStringList &linhas, QString *erro)
{
    files::LinesFile arquivo = files::LinesFile::open(kArquivoGarantia);
    arquivo.setLines(linhas);
    return arquivo.save(erro);
}

// ---------------------------------------------------------------------------
// Printing
// ---------------------------------------------------------------------------

namespace {
// The function-local static is built on first use, so registering works even during static
// initialisation. Returning a reference lets registration and call share one object.
ImprimeOrdemFn &impressaoRegistrada()
{
    static ImprimeOrdemFn fn;
    return fn;
}
} // namespace

void RegistraImpressaoOrdem(ImprimeOrdemFn fn)
{
    impressaoRegistrada() = std::move(fn);
}

// True means the routine was called, not that anything was printed: the callback returns nothing.
bool ImprimeOrdemDaTela(db::Connection &c, const ImpressaoDaTela &pedido)
{
    const ImprimeOrdemFn &fn = impressaoRegistrada();
    if (!fn)
        return false;
    fn(c, pedido);
    return true;
}

namespace {
BuscaOrdemFn &buscaRegistrada()
{
    static BuscaOrdemFn fn;
    return fn;
}
} // namespace

void RegistraBuscaOrdem(BuscaOrdemFn fn)
{
    buscaRegistrada() = std::move(fn);
}

// Tells "no search registered" from "closed without a choice", which BuscaOrdemDaTela both reports
// as 0.
bool BuscaOrdemRegistrada()
{
    return bool(buscaRegistrada());
}

qint64 BuscaOrdemDaTela(db::Connection &c)
{
    // A copy: the search may register again while it runs.
    const BuscaOrdemFn fn = buscaRegistrada();
    return fn ? fn(c) : 0;
}

} // namespace servico
