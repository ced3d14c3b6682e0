/*
 * Keeps the kits (a master row in KITMASTER, its components in KITPROD), takes a kit's components
 * out of stock, and handles the mark-up percentages and the kit reports. CadastroKits holds the
 * list of kits, and its current row is what Salva updates and Exclui deletes. The other functions
 * work on a connection or query the caller passes. Typed text is checked first, and writes that
 * belong together run inside db::EmTransacao, whose body can run again and so resets its results
 * at the start. Kit codes pass through CodigoKit before they are stored or searched, since KITPROD
 * refers to a kit by its code.
 */
#include "products/kits/Kits.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/TextoColuna.h"
#include "platform/db/Transacao.h"
#include "platform/files/Cp1252.h"
#include "platform/files/LinesFile.h"
#include "platform/regional/Regional.h"
#include "platform/regional/CampoDigitado.h"

#include <algorithm>
#include <cmath>

namespace {

// ID breaks ties between equal codes, so the order does not change from one reload to the next.
const QString kLista = QStringLiteral("select ID, CODIGO, NOME, VALOT from KITMASTER order by CODIGO, ID");

// The product columns a component shows, read by the product's code (the
// first product stored with it): never the whole table.
const QString kComponentes = QStringLiteral(
    "select k.ID, k.CODIGO, k.CODPROD, k.QUANT,\n"
    " (select first 1 p.NOME from PRODUTOS p where p.CODIGO = k.CODPROD order by p.ID) as NOME,\n"
    " (select first 1 p.CUSTO from PRODUTOS p where p.CODIGO = k.CODPROD order by p.ID) as VALOR\n"
    "from KITPROD k where k.CODIGO = ? order by k.ID");

// Makes the writers of kit codes take turns (the one GERAID row updated in
// place): another terminal storing a code waits for this one, then meets
// its commit as a conflict and runs again, seeing the code stored.
bool travaCodigos(db::Connection &c, QString *erro)
{
    // The row stays locked until the transaction ends, so the call belongs inside one and before
    // the look-up it protects.
    if (c.ExecuteDirect(QStringLiteral("update GERAID set ID = ID")))
        return true;
    *erro = c.LastError();
    return false;
}

// Opens a statement on a query that may have been used before: the old text goes first and the
// values are set after the new text. The query stays with the caller, who reads the rows from it.
bool abre(db::Query &q, const QString &sql, const QVariantList &valores, QString *erro)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(sql);
    q.SQL().Valores(valores);
    if (q.Open())
        return true;
    if (erro)
        *erro = q.LastError();
    return false;
}

// The generator's name is placed in the SQL text because a name cannot be a parameter, so it must
// be a fixed name from the code and never typed text. A number drawn is not given back on
// rollback, so IDs can have gaps.
bool proximoId(db::Connection &c, const QString &gerador, int *id, QString *erro)
{
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select gen_id(%1, 1) as ID from RDB$DATABASE").arg(gerador), {}, erro))
        return false;
    *id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    return true;
}

// Three decimals, as the ledger keeps quantities (QUANT is single
// precision: 0,1 reads 0,100000001).
double tresCasas(double v)
{
    // For example, 0,100000001 times 3 kits is 0,300000003; times 1000 and rounded that is 300,
    // which gives 0,3.
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

QString MsgCodigoKit(const QString &mensagem)
{
    return kCampoCodigoKit + QStringLiteral(": ") + mensagem.trimmed();
}

// Storing and searching share this form, so " ab1 " and "AB1" name the same kit. A code that
// skipped it could be stored and then not be found.
QString CodigoKit(const QString &texto)
{
    return texto.trimmed().toUpper();
}

QString NomeKit(const QString &texto)
{
    // Unlike the code, the name is not trimmed, so spaces typed around it are kept.
    return texto.toUpper();
}

// The value goes through a local variable, so *valor keeps what it had when the text is refused.
bool ValorKit(const QString &texto, double *valor, QString *erro)
{
    double v = 0;
    if (!quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoValorKit, texto, &v, erro))
        return false;
    *valor = v;
    return true;
}

bool QuantidadeKit(const QString &texto, double *quantidade, QString *erro)
{
    double v = 0;
    if (!quantia::LeAcimaDeZero(quantia::Tipo::Quantidade, kCampoQuantidadeKit, texto, &v, erro))
        return false;
    *quantidade = v;
    return true;
}

// --- Registry ------------------------------------------------------------------------

CadastroKits::CadastroKits(db::Connection &c) : m_c(c), m_lista(&c)
{
}

// Returns 0 when the list has no current row, and the callers here take 0 as "no kit". The
// const_cast is there only so that a const method can call FieldByName.
int CadastroKits::IdAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("ID")).AsInteger() : 0;
}

QString CadastroKits::CodigoAtual() const
{
    return TemAtual() ? const_cast<db::Query &>(m_lista).FieldByName(QStringLiteral("CODIGO")).AsString().trimmed()
                      : QString();
}

// Opening the list again loses its position, so the caller names the row to stand on. With 0, or
// an ID no longer in the list, it stands on the first kit.
bool CadastroKits::Recarrega(QString *erro, int id)
{
    if (!abre(m_lista, kLista, {}, erro))
        return false;
    if (id == 0 || !m_lista.Locate(QStringLiteral("ID"), id))
        m_lista.First();
    return true;
}

// Goes from the cheapest check to the dearest: empty, too long, not fit for the column, already
// stored. *codigo is filled in its stored form even when the code is refused. This runs without
// the lock, so Feito only means the code was free at that moment; Salva looks again before it
// inserts.
CadastroKits::Resultado CadastroKits::ConfereNovo(const QString &texto, QString *codigo, QString *erro)
{
    *codigo = CodigoKit(texto);
    if (codigo->isEmpty()) {
        if (erro)
            *erro = quantia::MsgObrigatorio(kCampoCodigoKit);
        return Resultado::Vazio;
    }
    if (codigo->size() > kTamanhoCodigoKit) {
        if (erro)
            *erro = MsgCodigoKit(kMsgCodigoKitLongo);
        return Resultado::CodigoLongo;
    }
    QString recusa;
    if (!db::TextoCabe(m_c, kCampoCodigoKit, *codigo, QStringLiteral("KITMASTER"), QStringLiteral("CODIGO"), &recusa)) {
        if (erro)
            *erro = recusa;
        return Resultado::TextoInvalido;
    }
    bool achou = false;
    if (!LocalizaKit(m_c, *codigo, &achou, nullptr, erro))
        return Resultado::Falhou;
    if (achou) {
        if (erro)
            *erro = MsgCodigoKit(kMsgCodigoKitExiste);
        return Resultado::CodigoExiste;
    }
    return Resultado::Feito;
}

// With a code in novo a kit is inserted; with novo empty the list's current kit is updated. The
// value and the name are checked before either path, so a refusal there has written nothing.
CadastroKits::Resultado CadastroKits::Salva(const QString &novo, const QString &nome, const QString &valor,
                                            QString *erro)
{
    QString falha;
    double v = 0;
    if (!ValorKit(valor, &v, erro))
        return Resultado::ValorInvalido;
    const QString gravado = NomeKit(nome);
    if (!db::TextoCabe(m_c, kCampoNomeKit, gravado, QStringLiteral("KITMASTER"), QStringLiteral("NOME"), erro))
        return Resultado::TextoInvalido;
    int id = 0;
    Resultado r = Resultado::Feito;
    if (!novo.isEmpty()) {
        QString codigo;
        r = ConfereNovo(novo, &codigo, erro);
        if (r != Resultado::Feito)
            return r;
        const bool ok = db::EmTransacao(
            m_c,
            [&](QString *e) {
                // The result is reset because the body can run again after a conflict, and a
                // CodigoExiste from an earlier run must not outlive it.
                r = Resultado::Feito;
                if (!travaCodigos(m_c, e))
                    return false;
                db::Query q(&m_c);
                // This second look runs under the lock, so a code another terminal stored after
                // ConfereNovo is found here and refused.
                if (!q.Abre(QStringLiteral("select first 1 ID from KITMASTER where CODIGO = ?"), {codigo}, e))
                    return false;
                if (!q.IsEmpty()) {
                    r = Resultado::CodigoExiste;
                    *e = MsgCodigoKit(kMsgCodigoKitExiste);
                    return false;
                }
                if (!proximoId(m_c, QStringLiteral("KITMASTER"), &id, e))
                    return false;
                if (!m_c.Execute(QStringLiteral("insert into KITMASTER (ID, CODIGO, NOME, VALOT) values (?, ?, ?, ?)"),
                                 {id, codigo, gravado, v})) {
                    *e = m_c.LastError();
                    return false;
                }
                return true;
            },
            &falha);
        if (!ok) {
            if (erro)
                *erro = falha;
            // A code already taken keeps its own result; other reasons for the rollback are
            // reported as Falhou, with their text in *erro.
            return r == Resultado::CodigoExiste ? r : Resultado::Falhou;
        }
    } else {
        // The current row decides which kit changes. Only the name and value are written: a new
        // code would leave the kit's KITPROD rows under the old one.
        id = IdAtual();
        if (id == 0)
            return Resultado::Vazio;
        int linhas = 0;
        if (!m_c.Execute(QStringLiteral("update KITMASTER set NOME = ?, VALOT = ? where ID = ?"), {gravado, v, id},
                         &linhas)) {
            if (erro)
                *erro = m_c.LastError();
            return Resultado::Falhou;
        }
        // No row updated means the kit is no longer stored. The list is reloaded to drop it, with
        // null for the error so that the message just set stays.
        if (linhas == 0) {
            if (erro)
                *erro = kMsgKitExcluido;
            Recarrega(nullptr, 0);
            return Resultado::NaoExiste;
        }
    }
    // Stands on the kit just written, so an inserted kit becomes the current one.
    if (!Recarrega(erro, id))
        return Resultado::Falhou;
    return Resultado::Feito;
}

// The ID, the code and the neighbour are read before anything is deleted, because the reload at
// the end replaces the rows they come from. The master row and the components go in one
// transaction, so no components stay behind under a code without a kit.
CadastroKits::Resultado CadastroKits::Exclui(QString *erro)
{
    if (!TemAtual())
        return Resultado::Vazio;
    const int id = IdAtual();
    const QString codigo = CodigoAtual();
    // The kit that takes its place in the list: the next one, else the one before.
    int seguinte = 0;
    const int atual = m_lista.currentIndex();
    const auto &linhas = m_lista.rows();
    const int colId = m_lista.FieldNames().indexOf(QStringLiteral("ID"));
    // In a list of three, deleting index 0 or 1 moves to the row after it, and deleting index 2
    // moves back to index 1. A kit alone in the list leaves 0, which Recarrega takes as the first
    // row.
    if (colId >= 0) {
        if (atual + 1 < linhas.size())
            seguinte = linhas[atual + 1].value(colId).toInt();
        else if (atual > 0)
            seguinte = linhas[atual - 1].value(colId).toInt();
    }
    QString falha;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The components are deleted by code, the only link KITPROD has to its kit. If the
            // first delete fails the second is not tried.
            if (!m_c.Execute(QStringLiteral("delete from KITMASTER where ID = ?"), {id})
                || !m_c.Execute(QStringLiteral("delete from KITPROD where CODIGO = ?"), {codigo})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        &falha);
    if (!ok) {
        if (erro)
            *erro = falha;
        return Resultado::Falhou;
    }
    if (!Recarrega(erro, seguinte))
        return Resultado::Falhou;
    return Resultado::Feito;
}

// --- Components ------------------------------------------------------------------------

bool AbreComponentes(db::Query &q, const QString &kit, QString *erro)
{
    return abre(q, kComponentes, {CodigoKit(kit)}, erro);
}

// Adds quantity times cost over the rows: 2 at 3,50 and 1 at 4,00 make 11. A component without a
// cost, or whose product is not found, has a null VALOR and adds nothing. The walk moves the
// dataset's own cursor, so the position is noted first and put back after.
double CustoComponentes(db::DataSet &componentes)
{
    double custo = 0;
    const int atual = componentes.RecNo();
    for (componentes.First(); !componentes.Eof(); componentes.Next()) {
        const db::Field &valor = componentes.FieldByName(QStringLiteral("VALOR"));
        if (!valor.IsNull())
            custo += componentes.FieldByName(QStringLiteral("QUANT")).AsFloat() * valor.AsFloat();
    }
    // A record number of 0 or less means there was no row to go back to, as in an empty list.
    if (atual > 0)
        componentes.setRecNo(atual);
    return custo;
}

bool CustoKit(db::Connection &c, const QString &kit, double *custo, QString *erro)
{
    db::Query q(&c);
    if (!AbreComponentes(q, kit, erro))
        return false;
    *custo = CustoComponentes(q);
    return true;
}

// The return value tells only whether the search could be done. A kit that is not there gives true
// with *achou false, so callers must test both. The name pointer may be null, *achou may not.
bool LocalizaKit(db::Connection &c, const QString &kit, bool *achou, QString *nome, QString *erro)
{
    // A code the column cannot hold (too long, a character outside the
    // shop's set) names no kit: no statement, which would fail on it.
    const QString codigo = CodigoKit(kit);
    if (codigo.size() > kTamanhoCodigoKit || !files::cabeEmCp1252(codigo)) {
        *achou = false;
        if (nome)
            nome->clear();
        return true;
    }
    db::Query q(&c);
    if (!q.Abre(QStringLiteral("select first 1 NOME from KITMASTER where CODIGO = ? order by ID"), {codigo},
                erro))
        return false;
    *achou = !q.IsEmpty();
    if (nome)
        *nome = *achou ? q.FieldByName(QStringLiteral("NOME")).AsString() : QString();
    return true;
}

bool LocalizaProduto(db::Connection &c, const QString &codigo, bool *achou, QString *nome, QString *erro)
{
    QString e;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, codigo, &e);
    // An empty result can mean either no such product or a failed query, so the error text is what
    // tells them apart and is tested first.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *achou = p.has_value();
    if (nome)
        *nome = p ? p->nome : QString();
    return true;
}

// An empty product code gives up quietly, with no message. Then the quantity, the kit and the
// product are checked in that order, so the message is about the first one that fails, and an ID
// is drawn only when the three have passed. A product already in the kit gets another row;
// quantities are not merged.
ResultadoComponente IncluiComponente(db::Connection &c, const QString &kit, const QString &produto,
                                     const QString &quantidade, QString *erro)
{
    const QString codigo = NormalizaCodigo(produto);
    if (codigo.isEmpty())
        return ResultadoComponente::Abandonado;
    double q = 0;
    if (!QuantidadeKit(quantidade, &q, erro))
        return ResultadoComponente::QuantidadeInvalida;
    const QString doKit = CodigoKit(kit);
    bool achou = false;
    // An empty kit code skips the search and leaves achou false, so it ends in the same message as
    // a kit that is not stored.
    if (!doKit.isEmpty() && !LocalizaKit(c, doKit, &achou, nullptr, erro))
        return ResultadoComponente::Falhou;
    if (!achou) {
        if (erro)
            *erro = kMsgSelecioneComposicao;
        return ResultadoComponente::KitNaoLocalizado;
    }
    if (!LocalizaProduto(c, codigo, &achou, nullptr, erro))
        return ResultadoComponente::Falhou;
    if (!achou) {
        if (erro)
            *erro = kCampoProdutoKit + QStringLiteral(": ") + kMsgProdutoKitNaoLocalizado.trimmed();
        return ResultadoComponente::ProdutoNaoLocalizado;
    }
    int id = 0;
    if (!proximoId(c, QStringLiteral("KITPROD"), &id, erro))
        return ResultadoComponente::Falhou;
    // Both codes are stored in the normalized form used for the searches above, so the later joins
    // by code find them.
    if (!c.Execute(QStringLiteral("insert into KITPROD (ID, CODIGO, CODPROD, QUANT) values (?, ?, ?, ?)"),
                   {id, doKit, codigo, q})) {
        if (erro)
            *erro = c.LastError();
        return ResultadoComponente::Falhou;
    }
    return ResultadoComponente::Feito;
}

// Deletes one row by its own ID, so the same product entered twice in a kit loses only the line
// chosen.
bool ExcluiComponente(db::Connection &c, int id, QString *erro)
{
    if (c.Execute(QStringLiteral("delete from KITPROD where ID = ?"), {id}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- Kit stock movement ------------------------------------------------------------------

QString HistoricoBaixaKit(const QString &historico)
{
    return QStringLiteral("Kit/") + historico;
}

QString MsgComponenteComGrade(const QString &codigo, const QString &nome)
{
    return QStringLiteral("O componente %1 - %2 tem grade (tamanho/cor), e a baixa do kit não diz as células. "
                          "Dê baixa dele pela Movimentação de Estoque. Nada foi baixado.")
        .arg(codigo, nome);
}

// Writes one ledger line per component and lowers the stock of the products found, in one
// transaction: either the whole kit goes out or nothing does. Typed data is checked before the
// transaction starts. *linhas is set to 0 at once and gets the count only after success, so a
// refused call never reports lines.
ResultadoBaixa BaixaEstoqueKit(db::Connection &c, const QString &kit, const QString &data, const QString &historico,
                               const QString &quantidade, int *linhas, QString *erro)
{
    if (linhas)
        *linhas = 0;
    QDate dia;
    double n = 0;
    bool vazio = false;
    QString recusa;
    db::ColunaTexto coluna;
    // The limit comes from the database column and not from a constant. With a column of 40
    // characters, "Kit/" takes 4 and the typed history may have 36. At least 1 is kept, so the
    // length cannot fall to zero or below.
    if (!db::LeColunaTexto(c, QStringLiteral("ESTFIC"), QStringLiteral("HISTORICO"), &coluna, erro))
        return ResultadoBaixa::Falhou;
    // The history goes after "Kit/": the column holds four characters less of it.
    if (coluna.tamanho > 0)
        coluna.tamanho = qMax(1, coluna.tamanho - int(HistoricoBaixaKit(QString()).size()));
    // Negative kits are a return: their exits are negative.
    if (!quantia::LeData(kCampoDataKit, data, &dia, &recusa) || !db::TextoCabe(coluna, kCampoHistoricoKit, historico, &recusa)
        || !quantia::LeTipo(quantia::Tipo::Quantidade, kCampoQuantidadeKit, quantidade, &n, &recusa, true, &vazio)) {
        if (erro)
            *erro = recusa;
        return ResultadoBaixa::DadosInvalidos;
    }
    // Empty and zero are both refused, each with its own message. A negative number goes on, as a
    // return.
    if (vazio || n == 0) {
        if (erro)
            *erro = vazio ? quantia::MsgObrigatorio(kCampoQuantidadeKit)
                          : kCampoQuantidadeKit + QStringLiteral(": informe um valor diferente de 0");
        return ResultadoBaixa::DadosInvalidos;
    }
    const QString codigo = CodigoKit(kit);
    ResultadoBaixa r = ResultadoBaixa::Feito;
    int escritas = 0;
    QString falha;
    const bool ok = db::EmTransacao(
        c,
        [&](QString *e) {
            // Each run starts from clean results; without this, a second run would add its ledger
            // lines to the count of the first.
            r = ResultadoBaixa::Feito;
            escritas = 0;
            bool achou = false;
            if (!LocalizaKit(c, codigo, &achou, nullptr, e))
                return false;
            if (!achou) {
                r = ResultadoBaixa::KitNaoLocalizado;
                *e = kCampoKitBaixa + QStringLiteral(": ") + kMsgKitNaoLocalizado.trimmed();
                return false;
            }
            db::Query componentes(&c);
            if (!componentes.Abre(QStringLiteral("select CODPROD, QUANT from KITPROD where CODIGO = ? order by ID"),
                                  {codigo}, e))
                return false;
            if (componentes.IsEmpty()) {
                r = ResultadoBaixa::SemComposicao;
                *e = kMsgKitSemComposicao;
                return false;
            }
            const QString hist = HistoricoBaixaKit(historico);
            // Every component's product first: a grid one refuses the kit
            // before anything is written.
            struct Componente {
                // The component's product code, as the kit row has it.
                QString codigo;
                // Quantity per kit times the number of kits, to three decimals; negative for a
                // return.
                double saida = 0;
                // Empty when no product has the code: the ledger line is still written, but there
                // is no stock row to change.
                std::optional<ProdutoLido> produto;
            };
            QVector<Componente> lidos;
            for (componentes.First(); !componentes.Eof(); componentes.Next()) {
                Componente k;
                k.codigo = componentes.FieldByName(QStringLiteral("CODPROD")).AsString();
                // With 1,5 per kit, 2 kits give an exit of 3 and -2 kits give -3.
                k.saida = tresCasas(componentes.FieldByName(QStringLiteral("QUANT")).AsFloat() * n);
                // A component stored with a quantity past sense (an old row)
                // makes an exit no ledger column holds.
                if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, kCampoQuantidadeKit, k.saida, e, true)) {
                    r = ResultadoBaixa::DadosInvalidos;
                    return false;
                }
                k.produto = ProdutoPorCodigo(c, k.codigo, e);
                // ProdutoPorCodigo reports failure through the text, because an empty product is a
                // valid answer here.
                if (!e->isEmpty())
                    return false;
                if (k.produto && k.produto->grade.trimmed() == QLatin1String("S")) {
                    r = ResultadoBaixa::ComponenteComGrade;
                    *e = MsgComponenteComGrade(k.produto->codigo.trimmed(), k.produto->nome.trimmed());
                    return false;
                }
                lidos.append(k);
            }
            // The products' rows are written last and in ID order, the order
            // the stock position's zeroing takes them in: two writers taking
            // rows in opposite orders wait on each other until the server's
            // deadlock scan (seconds) ends one of them.
            QVector<QPair<qint64, double>> baixas;
            // The first loop only read and checked, so the writing starts once no component can be
            // refused any more. Ledger lines go in the order of the kit's rows, and the stock
            // changes are gathered for later.
            for (const Componente &k : std::as_const(lidos)) {
                LancamentoEstoque m;
                m.codigo = k.codigo;
                m.data = dia;
                m.historico = hist;
                m.saida = k.saida;
                if (!GravaLancamento(c, m, e))
                    return false;
                ++escritas;
                // Components without a product are left out of the stock updates, so the count of
                // lines can be higher than the number of products changed.
                if (k.produto)
                    baixas.append({k.produto->id, k.saida});
            }
            // Sorting by ID gives the fixed lock order. A product that is in the kit twice keeps
            // two entries, and both are subtracted.
            std::stable_sort(baixas.begin(), baixas.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            // The subtraction is made by the server on the stored value, not on one read earlier.
            // A stock of 10 with an exit of 3 becomes 7, with an exit of -3 it becomes 13, and a
            // null stock counts as 0.
            for (const auto &[id, saida] : std::as_const(baixas))
                if (!c.Execute(QStringLiteral("update PRODUTOS set ESTGERAL = coalesce(ESTGERAL, 0) - ? where ID = ?"),
                               {saida, id})) {
                    *e = c.LastError();
                    return false;
                }
            return true;
        },
        &falha);
    if (!ok) {
        if (erro)
            *erro = falha;
        // r still Feito after a rollback means that no rule refused the kit and a database step
        // failed, so it is turned into Falhou.
        return r == ResultadoBaixa::Feito ? ResultadoBaixa::Falhou : r;
    }
    if (linhas)
        *linhas = escritas;
    return ResultadoBaixa::Feito;
}

// --- Mark-up ---------------------------------------------------------------------------

int MargemInteira(double margem)
{
    // Halves round away from zero: 30,5 gives 31 and -99,5 gives -100.
    return int(std::lround(margem));
}

// The margin is stored as a whole number, so the lower limit is tested on the rounded value: -99,4
// becomes -99 and passes, -99,5 becomes -100 and is refused. The update has no where clause and so
// sets each row of EMPRESA.
bool GravaMargemVenda(db::Connection &c, double margem, QString *erro)
{
    if (!quantia::ConfereTipo(quantia::Tipo::Percentual, kCampoMargemKit, margem, erro, true))
        return false;
    if (MargemInteira(margem) <= -100) {
        if (erro)
            *erro = kCampoMargemKit + QStringLiteral(": valor fora do permitido (acima de -100)");
        return false;
    }
    if (c.Execute(QStringLiteral("update EMPRESA set VENDA = ?"), {MargemInteira(margem)}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// Touches only rows where the margin is null, so a margin already stored is kept and running it
// again changes nothing.
bool ZeraMargemVendaVazia(db::Connection &c, QString *erro)
{
    if (c.ExecuteDirect(QStringLiteral("update EMPRESA set VENDA = 0 where VENDA is null")))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

// --- Sale-price composition ------------------------------------------------------------------

QStringList LeCalculo()
{
    // The result has exactly kCaixasCalculo entries whatever the file holds: a missing file or a
    // short one is filled up with "0", and extra lines are ignored. The text is returned as it
    // stands in the file, without a check that it is a number.
    const files::LinesFile f = files::LinesFile::open(kArquivoCalculo);
    QStringList caixas;
    for (int i = 0; i < kCaixasCalculo; ++i)
        caixas << (f.exists() && i < f.count() ? f.line(i) : QStringLiteral("0"));
    return caixas;
}

// Brings a list to the fixed number of boxes. Text that reads as a number is kept as typed, not
// reformatted; other text becomes "0". value(i) gives an empty string past the end, so a short
// list can be passed.
QStringList CaixasCalculo(const QStringList &caixas)
{
    QStringList r;
    for (int i = 0; i < kCaixasCalculo; ++i) {
        const QString t = caixas.value(i);
        bool ok = false;
        quantia::Numero(t, &ok);
        r << (ok ? t : QStringLiteral("0"));
    }
    return r;
}

bool ConfereCaixaCalculo(const QString &rotulo, const QString &texto, QString *erro)
{
    // A blank box is accepted, since the sum counts it as 0.
    if (texto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const double v = quantia::Numero(texto, &ok);
    QString motivo;
    // Infinity and NaN are refused along with text that is no number. NaN would slip through the
    // range test below, because its comparisons are false.
    if (!ok || !std::isfinite(v))
        motivo = QStringLiteral("valor deve ser numerico");
    else if (v <= -100 || v > 100)
        motivo = QStringLiteral("valor fora do permitido (acima de -100 até 100)");
    else
        return true;
    if (erro)
        *erro = rotulo + QStringLiteral(": ") + motivo;
    return false;
}

bool ConfereSomaCalculo(const QStringList &caixas, QString *erro)
{
    // Boxes that pass one by one can still add up to too much, so the total is tested as well. It
    // uses the same rounding as the stored margin: a sum of 199,4 leaves -99,4, rounds to -99 and
    // passes, while 199,5 leaves -99,5, rounds to -100 and is refused.
    if (MargemInteira(ResultadoCalculo(caixas)) > -100)
        return true;
    if (erro)
        *erro = QStringLiteral("Soma dos percentuais: valor fora do permitido (abaixo de 199,5: o preço de venda "
                               "ficaria zero ou negativo)");
    return false;
}

// What is left of 100 after the boxes are taken off: 10 and 20,5 leave 69,5. A missing or
// unreadable box counts as 0, so the result is a number even while the user is still typing.
double ResultadoCalculo(const QStringList &caixas)
{
    double soma = 0;
    for (int i = 0; i < kCaixasCalculo; ++i)
        soma += quantia::NumeroOu(caixas.value(i), 0);
    return 100 - soma;
}

QString TextoResultadoCalculo(double resultado)
{
    return regional::floatToStr(resultado);
}

// Replaces the file's lines with the cleaned boxes, one per line in box order, which is the order
// LeCalculo reads them in. The texts are not range-checked here, so ConfereCaixaCalculo and
// ConfereSomaCalculo have to be called before.
bool GravaCalculo(const QStringList &caixas, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(kArquivoCalculo);
    f.setLines(CaixasCalculo(caixas));
    return f.save(erro);
}

// --- Reports ---------------------------------------------------------------------------

bool AbreListagemKits(db::Query &q, QString *erro)
{
    // Runs on the caller's query, so printing does not move the current row of the registry's
    // list.
    return abre(q, QStringLiteral("select CODIGO, NOME, VALOT from KITMASTER order by CODIGO, ID"), {}, erro);
}

// The inner select finds each component's name and cost, and the outer one can then use the cost
// twice, alone and multiplied. With a cost of 3,50 and a quantity of 2, TOTAL is 7. A component
// whose product is not found still has its line, with a null name and a cost of 0. Product data
// comes from the lowest ID with that code, as in AbreComponentes, so the sheet and the screen
// agree.
bool AbreFichaTecnica(db::Query &q, const QString &kit, QString *erro)
{
    return abre(q,
                QStringLiteral("select c.CODPROD, c.NOME, c.QUANT, coalesce(c.CUSTO, 0) as CUSTO,\n"
                               " coalesce(c.CUSTO, 0) * c.QUANT as TOTAL from (\n"
                               " select k.ID, k.CODPROD, k.QUANT,\n"
                               "  (select first 1 p.NOME from PRODUTOS p where p.CODIGO = k.CODPROD order by p.ID) as NOME,\n"
                               "  (select first 1 p.CUSTO from PRODUTOS p where p.CODIGO = k.CODPROD order by p.ID) as CUSTO\n"
                               " from KITPROD k where k.CODIGO = ?) c order by c.ID"),
                {CodigoKit(kit)}, erro);
}
