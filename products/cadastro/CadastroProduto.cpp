/*
 * Reads, checks, saves and deletes products, and serves the lookups the registry screen needs. A
 * save goes through confereCampos first, then rounds the sale prices, and then checks the code and
 * writes in one transaction; a deletion likewise asks MotivoParaManter before removing anything.
 * The methods that take an erro report a database failure by returning false with the text there,
 * while answers such as "exists" or "in use" come back through separate outputs. Grava is the
 * exception, since it returns a Gravacao that tells a refused field, a code in use and a failure
 * apart.
 */
#include "products/cadastro/CadastroProduto.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/OrdemNomes.h"
#include "core/nucleo/Produto.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/CampoDigitado.h"
#include "platform/db/Transacao.h"
#include "platform/regional/Regional.h"

#include <cmath>
#include <limits>

namespace {

// False means either that the statement failed or that it found no row; the result alone does not
// tell which.
bool abre(db::Query &q, const QString &sql, const QVariantList &valores)
{
    return q.Abre(sql, valores) && !q.IsEmpty();
}

} // namespace

// The product a code or barcode names is decided by the one read of
// PRODUTOS; `destino` is then opened on that row, read by its ID (with no
// row when none is named, so a new product can be started in it).
bool CadastroProduto::PorCodigo(db::Query &destino, const QString &codigo)
{
    std::optional<ProdutoLido> p;
    if (destino.connection())
        p = ProdutoPorCodigo(*destino.connection(), codigo);
    // With no product found the ID is bound as null. No row satisfies "id = null" in SQL, so the
    // query opens empty and the method returns false.
    return abre(destino, QStringLiteral("select * from produtos where id = ?"), {p ? QVariant(p->id) : QVariant()});
}

bool CadastroProduto::PorCodigoDeBarras(db::Query &destino, const QString &barras)
{
    std::optional<ProdutoLido> p;
    if (destino.connection())
        p = ProdutoPorBarra(*destino.connection(), barras);
    return abre(destino, QStringLiteral("select * from produtos where id = ?"), {p ? QVariant(p->id) : QVariant()});
}

bool CadastroProduto::PorId(db::Query &destino, int id)
{
    return abre(destino, QStringLiteral("select * from produtos where id = ?"), {id});
}

// The return value says whether the question could be answered, and *existe holds the answer. On
// false, *existe is left as it was, so callers must test the return first.
bool CadastroProduto::CodigoExiste(const QString &codigo, bool *existe, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 id from produtos where codigo = ?"));
    q.SQL().Valores({codigo});
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    *existe = !q.IsEmpty();
    return true;
}

// Proposes a code without reserving it: two terminals may be offered the same one, and Grava
// settles which of them keeps it. The search starts one above the code that sorts last, so
// "000041" leads to 42 and the text "000042".
bool CadastroProduto::ProximoCodigo(QString *codigo, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 codigo from produtos order by codigo desc"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    // Held in 64 bits so that adding 1 to the largest int does not overflow before the range test
    // in the loop.
    qint64 proximo = 1;
    if (!q.IsEmpty()) {
        bool ok = false;
        const int maior = regional::toInt(q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed(), &ok);
        // When the code that sorts last is not a number, such as "A10", there is nothing to count
        // from and the user is asked to type a code.
        if (!ok) {
            if (erro)
                *erro = kMsgCodigoManual;
            return false;
        }
        proximo = qint64(maior) + 1;
    }
    // Text order does not see every number: 999999 sorts above 1000000, so
    // the next one may already be taken.
    for (;; ++proximo) {
        // This limit also ends the loop, which otherwise stops at the first free number or on a
        // failed read.
        if (proximo > std::numeric_limits<int>::max()) {
            if (erro)
                *erro = kMsgCodigoManual;
            return false;
        }
        // The mask pads to six digits and longer numbers keep all of theirs. With 999999 and
        // 1000000 both stored, the search starts at 1000000, finds it taken and gives 1000001.
        const QString texto = FormataValor(QStringLiteral("000000"), 14, double(proximo)).trimmed();
        bool existe = false;
        if (!CodigoExiste(texto, &existe, erro))
            return false;
        if (!existe) {
            *codigo = texto;
            return true;
        }
    }
}

// Returns true whenever the tables could be read, even if the product must stay. The verdict is in
// *motivo: empty means it may be deleted, otherwise it holds the message to show. False means a
// read failed and nothing was decided.
bool CadastroProduto::MotivoParaManter(const QString &codigo, QString *motivo, QString *erro) const
{
    motivo->clear();
    // Where a product's code is written down for later: what names it there
    // would go on writing under the code once the product is gone, and a
    // product registered later with the code would take it over.
    struct Uso {
        // The first column selected is what the message names: the kit, quote, order or delivery
        // that holds the product. Its one parameter is the product's code.
        const char *sql;
        QString (*mensagem)(const QString &onde);
    };
    // Checked from top to bottom, and the first use found gives the message, so a product in both
    // a kit and a quote is reported as part of the kit.
    static const Uso usos[] = {
        {"select first 1 CODIGO from KITPROD where CODPROD = ?", &MensagemProdutoEmKit},
        {"select first 1 CODIGO from ESTFIC where CODIGO = ?",
         [](const QString &) { return kMsgProdutoComMovimento; }},
        {"select first 1 ORCA from ORCAITEM where CODIGO = ?", &MensagemProdutoEmOrcamento},
        {"select first 1 PEDIDO from DELIITEM where CODIGO = ?", &MensagemProdutoEmEntrega},
        {"select first 1 CODIGO from ORDARQPROD where CODPROD = ?", &MensagemProdutoEmOrdem},
    };
    for (const Uso &u : usos) {
        db::Query q(&m_c);
        if (!q.Abre(QString::fromLatin1(u.sql), {codigo}, erro))
            return false;
        if (!q.IsEmpty()) {
            *motivo = u.mensagem(q.Fields(0).AsString().trimmed());
            return true;
        }
    }
    return true;
}

bool CadastroProduto::Exclui(int id, QString *erro, QString *codigo) const
{
    QString guardado;
    // The check for uses and the two deletes share one transaction, so a refusal or a failed
    // delete leaves both the snapshots and the product in place.
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The block can be run again after a conflict, so what an earlier run left in guardado
            // is dropped first.
            guardado.clear();
            db::Query q(&m_c);
            if (!q.Abre(QStringLiteral("select codigo from produtos where id = ?"), {id}, e))
                return false;
            // Counts as success, with guardado still empty: a caller that gets an empty code back
            // knows no row was deleted by this call.
            if (q.IsEmpty())
                return true; // gone already (another terminal)
            guardado = q.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed();
            QString motivo;
            if (!MotivoParaManter(guardado, &motivo, e))
                return false;
            // A reason to keep the product travels as the error text, so the caller shows it the
            // same way as a database message.
            if (!motivo.isEmpty()) {
                *e = motivo;
                return false;
            }
            // The month's snapshots are the product's own: they go with it.
            if (!m_c.Execute(QStringLiteral("delete from MEMORIA where codigo = ?"), {guardado})
                || !m_c.Execute(QStringLiteral("delete from produtos where id = ?"), {id})) {
                *e = m_c.LastError();
                return false;
            }
            return true;
        },
        erro);
    // The caller's variable is written after success alone, so a refused deletion does not touch
    // it.
    if (ok && codigo)
        *codigo = guardado;
    return ok;
}

QString MensagemProdutoEmKit(const QString &kit)
{
    return QStringLiteral("Produto faz parte do Kit %1, não pode ser excluido ").arg(kit);
}

QString MensagemProdutoEmOrcamento(const QString &orcamento)
{
    return QStringLiteral("Produto no Orçamento %1, não pode ser excluido ").arg(orcamento);
}

QString MensagemProdutoEmEntrega(const QString &pedido)
{
    return QStringLiteral("Produto no Pedido Delivery %1, não pode ser excluido ").arg(pedido);
}

QString MensagemProdutoEmOrdem(const QString &ordem)
{
    return QStringLiteral("Produto na Ordem de Serviço %1, não pode ser excluido ").arg(ordem);
}

bool CadastroProduto::LimpaIncompletos(QString *erro) const
{
    // The deletes run in this order, and a failure of the first keeps the second from running.
    for (const QString &sql : {QStringLiteral("delete from produtos where (Nome = '')  "),
                               QStringLiteral("delete from produtos where (codigo = '')  ")})
        if (!m_c.ExecuteDirect(sql)) {
            if (erro)
                *erro = m_c.LastError();
            return false;
        }
    return true;
}

bool ConfereNumeroProduto(const QString &rotulo, const QString &texto, QString *erro, quantia::Tipo tipo,
                          double *valor, int casas)
{
    double v = 0;
    // Range and format checks are left to quantia::LeTipo for the given kind; *valor is written
    // even when the text is refused, so the return must be tested before using it.
    const bool ok = quantia::LeTipo(tipo, rotulo, texto, &v, erro, false, nullptr, casas);
    if (valor)
        *valor = v;
    return ok;
}

QString TextoMargem(double valor, double custo)
{
    // Without a positive cost the division has no meaning, and without a positive price there is
    // no margin to show, so the text is empty.
    if (custo <= 0 || valor <= 0)
        return QString();
    // The margin is taken over the cost: a price of 15 on a cost of 10 gives 50 percent, and a
    // price of 8 gives -20 percent.
    return regional::formatFloat(u"0.00", (valor / custo - 1) * 100) + QLatin1Char('%');
}

// --- The registry's save -------------------------------------------------------

namespace {

// Always returns false, so a caller can store the message and leave in one statement; erro may be
// null.
bool falha(const QString &texto, QString *erro)
{
    if (erro)
        *erro = texto;
    return false;
}

// How the registry's save checks each column it writes, and the field's
// caption as the screen shows it (the price tables' own titles aside).
enum class Genero { Texto, Obrigatorio, Codigo, Dinheiro, Quantidade, Percentual, Data };
struct ColunaProduto {
    const char *coluna;
    const char *rotulo;
    Genero genero;
};
// Holds the same columns as CamposEditaveis. One added there but not here would be written by
// Grava without any check.
constexpr ColunaProduto kColunasProduto[] = {
    {"CODIGO", "Codigo", Genero::Obrigatorio},
    {"NOME", "Nome Produto", Genero::Obrigatorio},
    {"CODBARRA", "Cod de Barra", Genero::Texto},
    {"REFERENCIA", "Referencia", Genero::Texto},
    {"GRADE", "Grade (S/N)", Genero::Texto},
    {"CLASSE", "Grupo/Familia", Genero::Codigo},
    {"UNIDADE", "Unidade", Genero::Texto},
    {"CAIXA", "quant p/caixa", Genero::Quantidade},
    {"FORNECEDOR", "Fornec", Genero::Codigo},
    {"MINIMO", "Minimo no Estoque", Genero::Quantidade},
    {"LOCACAO", "Localização", Genero::Texto},
    {"COR", "Cor", Genero::Texto},
    {"BALANCA", "Balança Serial S/N", Genero::Texto},
    {"ETIQUETA", "Balança, ler etiqueta S/N", Genero::Texto},
    {"GARANTIA", "Garantia", Genero::Texto},
    {"NUMERO", "Num/Tamanho", Genero::Texto},
    {"VALIDADE", "Validade Produto", Genero::Data},
    {"COMISSAO", "Comissão %", Genero::Percentual},
    {"MARCA", "Marca", Genero::Texto},
    {"CUSTO", "Custo", Genero::Dinheiro},
    {"VALOR", "Varejo", Genero::Dinheiro},
    {"VALOR1", "Atacado", Genero::Dinheiro},
    {"VALOR2", "Promocao", Genero::Dinheiro},
};

// Every value the save is given, by its column's kind: a text whole in its
// column and in the shop's set, code and name present, a code a whole
// number not below 0, a figure within its kind's range and not below 0, a
// date the database keeps. False with the message naming the field.
bool confereCampos(db::Connection &c, const QVariantMap &campos, QString *erro)
{
    // Stops at the first bad field in table order, so the user sees one message at a time.
    for (const ColunaProduto &col : kColunasProduto) {
        const QVariant v = campos.value(QLatin1String(col.coluna));
        const QString rotulo = QString::fromUtf8(col.rotulo);
        // A string of blanks counts as empty just like a null. Empty optional fields skip the
        // checks of their kind, so a blank cost or date is accepted.
        const bool vazio = v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
        if (vazio) {
            if (col.genero == Genero::Obrigatorio)
                return falha(quantia::MsgObrigatorio(rotulo), erro);
            continue;
        }
        switch (col.genero) {
        case Genero::Texto:
        case Genero::Obrigatorio:
            if (!db::TextoCabe(c, rotulo, v.toString(), QStringLiteral("PRODUTOS"), QLatin1String(col.coluna), erro))
                return false;
            break;
        case Genero::Codigo: {
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            // The last test refuses fractions: 12.0 passes, while 12.5 is rounded to a whole
            // number by toLongLong and no longer equals its own double.
            if (!ok || n < 0 || n > quantia::kMaiorCodigo || v.toDouble() != double(n))
                return falha(quantia::MsgNaoCodigo(rotulo, v.toString()), erro);
            break;
        }
        case Genero::Dinheiro:
        case Genero::Quantidade:
        case Genero::Percentual: {
            bool ok = false;
            const double n = v.toDouble(&ok);
            const quantia::Tipo tipo = col.genero == Genero::Dinheiro     ? quantia::Tipo::Dinheiro
                                       : col.genero == Genero::Quantidade ? quantia::Tipo::Quantidade
                                                                          : quantia::Tipo::Percentual;
            // Told apart from a range error, so that text which is no number gets a message of its
            // own.
            if (!ok)
                return falha(quantia::MsgNaoNumero(rotulo, v.toString()), erro);
            if (!quantia::ConfereTipo(tipo, rotulo, n, erro))
                return false;
            break;
        }
        case Genero::Data:
            if (!quantia::ConfereData(rotulo, v.toDate(), erro))
                return false;
            break;
        }
    }
    return true;
}

} // namespace

const QStringList &CadastroProduto::CamposEditaveis()
{
    // The order matters to Grava, which builds its column list and its values by walking this same
    // list.
    static const QStringList campos{
        QStringLiteral("CODIGO"),    QStringLiteral("NOME"),     QStringLiteral("CODBARRA"),
        QStringLiteral("REFERENCIA"), QStringLiteral("GRADE"),   QStringLiteral("CLASSE"),
        QStringLiteral("UNIDADE"),   QStringLiteral("CAIXA"),    QStringLiteral("FORNECEDOR"),
        QStringLiteral("MINIMO"),    QStringLiteral("LOCACAO"),  QStringLiteral("COR"),
        QStringLiteral("BALANCA"),   QStringLiteral("ETIQUETA"), QStringLiteral("GARANTIA"),
        QStringLiteral("NUMERO"),    QStringLiteral("VALIDADE"), QStringLiteral("COMISSAO"),
        QStringLiteral("MARCA"),     QStringLiteral("CUSTO"),    QStringLiteral("VALOR"),
        QStringLiteral("VALOR1"),    QStringLiteral("VALOR2")};
    return campos;
}

void CadastroProduto::PrecosAoCentavo(QVariantMap *campos)
{
    // Covers the three sale prices alone; CUSTO is saved with the digits it was given. Missing and
    // null prices are left as they are, so an unset price does not turn into zero.
    for (const char *coluna : {"VALOR", "VALOR1", "VALOR2"}) {
        const auto v = campos->find(QLatin1String(coluna));
        if (v != campos->end() && !v->isNull())
            *v = ArredondaCentavos(v->toDouble());
    }
}

CadastroProduto::Gravacao CadastroProduto::Grava(const QVariantMap &campos, int *id, QString *erro) const
{
    // Checked before the transaction opens, so a refused field never takes the lock that new
    // products wait on.
    if (!confereCampos(m_c, campos, erro))
        return Gravacao::Recusado;
    const QStringList &nomes = CamposEditaveis();
    // Rounding is done on a copy; the caller's map stays as typed.
    QVariantMap gravados = campos;
    PrecosAoCentavo(&gravados);
    QVariantList valores;
    // A field missing from campos becomes an empty QVariant, not the value already stored, so an
    // update needs the whole set of fields.
    for (const QString &n : nomes)
        valores << gravados.value(n);
    const QString codigo = campos.value(QStringLiteral("CODIGO")).toString();
    Gravacao resultado = Gravacao::Falhou;
    // The new ID is kept here until the transaction succeeds. Changing *id inside the block would
    // make a second run take the insert for an update, and a failure would leave the caller with
    // an ID that was never saved.
    int gravado = *id;
    const bool ok = db::EmTransacao(
        m_c,
        [&](QString *e) {
            // Reset on every run, so a verdict from an earlier attempt does not survive into the
            // next.
            resultado = Gravacao::Falhou;
            // The update sets CANHOTO to itself and changes no value; what counts is the lock on
            // the row, held until the transaction ends. Saves of existing products do not take it.
            if (*id == 0) {
                // New products are saved one at a time across the terminals:
                // a second save of the same code waits here for the first,
                // then runs again and finds that code taken.
                if (!m_c.ExecuteDirect(QStringLiteral("update EMPRESA set CANHOTO = CANHOTO"))) {
                    *e = m_c.LastError();
                    return false;
                }
            }
            db::Query q(&m_c);
            q.SQL().Add(QStringLiteral("select id,codigo from produtos where codigo = ?"));
            q.SQL().Valores({codigo});
            if (!q.Open()) {
                *e = q.LastError();
                return false;
            }
            // Several rows may hold the code, so all of them are looked through for this product's
            // ID.
            bool esteProduto = false;
            for (q.First(); !q.Eof(); q.Next())
                if (*id != 0 && q.FieldByName(QStringLiteral("ID")).AsInteger() == *id)
                    esteProduto = true;
            // A new product is refused if any row has the code. An existing one must be among the
            // rows that have it: with *id 7, rows 7 and 9 pass, while row 9 alone, or no row,
            // gives CodigoEmUso.
            if (*id == 0 ? !q.IsEmpty() : !esteProduto) {
                resultado = Gravacao::CodigoEmUso;
                // True because a code in use is an answer and not a database failure; the caller
                // learns it from resultado and erro gets no text from here.
                return true;
            }
            if (*id == 0) {
                // The ID comes from the database's generator, with a negative number standing for
                // failure.
                const qint64 novo = m_c.GeneratorValue(QStringLiteral("PRODUTO"));
                if (novo < 0) {
                    *e = m_c.LastError();
                    return false;
                }
                gravado = int(novo);
                // One mark more than the fields, for the ID in front: 23 fields make 24 marks,
                // matched by the gravado placed before valores.
                QStringList marcas(nomes.size() + 1, QStringLiteral("?"));
                if (!m_c.Execute(QStringLiteral("insert into produtos (ID,%1) values (%2)")
                                     .arg(nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                                 QVariantList{gravado} + valores)) {
                    *e = m_c.LastError();
                    return false;
                }
            } else {
                QStringList atribuicoes;
                for (const QString &n : nomes)
                    atribuicoes << n + QStringLiteral(" = ?");
                int linhas = 0;
                // The ID goes last in the values because its mark comes after all the assignments.
                if (!m_c.Execute(QStringLiteral("update produtos set %1 where id = ?").arg(atribuicoes.join(QLatin1Char(','))),
                                 valores + QVariantList{*id}, &linhas)) {
                    *e = m_c.LastError();
                    return false;
                }
                // The statement ran but matched no row, so the product went away after the check
                // above; without this test the save would look successful.
                if (linhas == 0) {
                    *e = QStringLiteral("Este produto foi excluído em outro terminal.");
                    return false;
                }
            }
            resultado = Gravacao::Gravado;
            return true;
        },
        erro);
    if (!ok)
        return Gravacao::Falhou;
    // The caller's ID changes on a real save only, from 0 to the generated number for a new
    // product.
    if (resultado == Gravacao::Gravado)
        *id = gravado;
    return resultado;
}

// Tells through *tem whether the product has any stock entry; as in CodigoExiste, the answer
// counts only when the method returns true.
bool CadastroProduto::TemLancamentos(const QString &codigo, bool *tem, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 id from estfic where codigo = ?"));
    q.SQL().Valores({codigo});
    if (!q.Open())
        return falha(q.LastError(), erro);
    *tem = !q.IsEmpty();
    return true;
}

namespace {

// Builds the entry in memory, dated today, with the quantity as an incoming one; nothing is
// written until GravaLancamento receives it.
LancamentoEstoque estoqueInicial(const QString &codigo, double quantidade, const QVariant &custo)
{
    LancamentoEstoque m;
    m.codigo = codigo;
    m.data = regional::Clock::today();
    m.historico = QStringLiteral("Estoque Inicial");
    m.entrada = quantidade;
    m.custo = custo;
    return m;
}

// The product's cost as stored (null when it has none), read inside the
// transaction that writes its opening stock.
bool custoDoProduto(db::Connection &c, const QString &codigo, QVariant *custo, QString *erro)
{
    db::Query q(&c);
    // ProdutoPorCodigo may come back empty for a missing product or a failed read. The local text
    // tells them apart, even when the caller passes no erro: with text it is a failure, without it
    // the cost is null.
    QString e;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, codigo, &e);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    *custo = p && p->custo ? QVariant(*p->custo) : QVariant();
    return true;
}

} // namespace

bool CadastroProduto::GravaEstoqueInicial(const QString &codigo, double quantidade, QString *erro) const
{
    // A product without a size grid is passed as a single cell at 0, 0. The false flag keeps those
    // coordinates out of the entry.
    return gravaEstoqueInicial(codigo, QVector<CelulasGrade::Quantidade>{{0, 0, quantidade}}, false, erro);
}

bool CadastroProduto::GravaEstoqueInicial(const QString &codigo, const QVector<CelulasGrade::Quantidade> &celulas,
                                         QString *erro) const
{
    return gravaEstoqueInicial(codigo, celulas, true, erro);
}

bool CadastroProduto::gravaEstoqueInicial(const QString &codigo, const QVector<CelulasGrade::Quantidade> &celulas,
                                          bool grade, QString *erro) const
{
    // With no cells there is nothing to record, and that is a success without opening a
    // transaction.
    if (celulas.isEmpty())
        return true;
    // An opening stock is what there is: never below 0, within a quantity's range.
    for (const CelulasGrade::Quantidade &c : celulas)
        if (!quantia::ConfereTipo(quantia::Tipo::Quantidade, QStringLiteral("Quantidade"), c.quantidade, erro))
            return false;
    // All the cells are recorded or none: if the third of five fails, the first two are undone
    // with it.
    return db::EmTransacao(
        m_c,
        [&](QString *e) {
            // The stock enters at the product's cost: a later entry's average
            // starts from it.
            QVariant custo;
            // Read once and shared by all the cells, so every entry of the grid carries the same
            // cost.
            if (!custoDoProduto(m_c, codigo, &custo, e))
                return false;
            for (const CelulasGrade::Quantidade &c : celulas) {
                LancamentoEstoque m = estoqueInicial(codigo, c.quantidade, custo);
                if (grade) {
                    m.gcol = c.coluna;
                    m.grow = c.linha;
                }
                if (!GravaLancamento(m_c, m, e))
                    return false;
            }
            return true;
        },
        erro);
}

// A count always yields one row, so zero products is read as 0 and needs no case of its own.
bool CadastroProduto::Total(int *total, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select count(*) as total from produtos"));
    if (!q.Open())
        return falha(q.LastError(), erro);
    *total = q.FieldByName(QStringLiteral("TOTAL")).AsInteger();
    return true;
}

// The list order is kept in the company's CANHOTO column: "1" means by name, and any other content
// means not by name.
bool CadastroProduto::OrdemPorNome(bool *porNome, QString *erro) const
{
    db::Query q(&m_c);
    q.SQL().Add(QStringLiteral("select first 1 canhoto from empresa"));
    if (!q.Open())
        return falha(q.LastError(), erro);
    *porNome = q.FieldByName(QStringLiteral("CANHOTO")).AsString().trimmed() == QLatin1String("1");
    return true;
}

bool CadastroProduto::GravaOrdem(bool porNome, QString *erro) const
{
    // There is no where clause, so the choice is the shop's and holds for every terminal that
    // reads it.
    if (m_c.Execute(QStringLiteral("update empresa set canhoto = ?"),
                    {porNome ? QStringLiteral("1") : QStringLiteral("0")}))
        return true;
    return falha(m_c.LastError(), erro);
}

namespace {

// Shared by Grupos and Fornecedores; the statement must return columns named CODIGO and NOME.
bool opcoes(db::Connection &c, const QString &sql, QVector<CadastroProduto::Opcao> *saida, QString *erro)
{
    saida->clear();
    db::Query q(&c);
    q.SQL().Add(sql);
    if (!q.Open())
        return falha(q.LastError(), erro);
    // The positions are looked up once, so the loop reads each row by index and not by name.
    const int codigo = q.FieldByName(QStringLiteral("CODIGO")).Index();
    const int nome = q.FieldByName(QStringLiteral("NOME")).Index();
    for (const db::DataSet::Row &r : q.rows())
        saida->append({r.at(codigo).toInt(), r.at(nome).toString()});
    return true;
}

} // namespace

bool CadastroProduto::Grupos(QVector<Opcao> *grupos, QString *erro) const
{
    // Code and ID settle the order of equal names, so the list comes out the same on each read.
    return opcoes(m_c, QStringLiteral("select codigo, nome from tipos order by ") + NomeEmOrdem(QStringLiteral("nome"))
                           + QStringLiteral(", codigo, id"),
                  grupos, erro);
}

bool CadastroProduto::Fornecedores(QVector<Opcao> *fornecedores, QString *erro) const
{
    return opcoes(m_c,
                  QStringLiteral("select codigo, nome from fornecedor order by ") + NomeEmOrdem(QStringLiteral("nome"))
                      + QStringLiteral(", codigo, id"),
                  fornecedores, erro);
}

// Searches in two steps like the picker: first within the first 5000 rows of the order, then, if
// that list is short, over the whole table. The searched column's text is returned in each result
// for RefinaBusca to filter again.
bool CadastroProduto::BuscaRapida(Busca modo, const QString &texto, QVector<Achado> *achados, QString *erro) const
{
    achados->clear();
    const QString coluna = modo == Busca::Nome     ? QStringLiteral("nome")
                           : modo == Busca::Codigo ? QStringLiteral("codigo")
                                                   : QStringLiteral("codbarra");
    // By name in Portuguese order (the window walks that index).
    const QString ordem = modo == Busca::Nome ? NomeEmOrdem(QStringLiteral("nome")) : QStringLiteral("codigo");
    // The barcode is added to the window for its own search alone, because the outer select and
    // the filter can see just the columns the window holds.
    const QString janela = QStringLiteral("(select first 5000 codigo,nome%1 from produtos order by %2) ")
                               .arg(modo == Busca::Barras ? QStringLiteral(",codbarra") : QString(), ordem);
    // A text wider than the column is held by no product.
    const int largura = modo == Busca::Nome ? 40 : modo == Busca::Codigo ? 14 : 16;
    const TextoBuscado busca = ContemTexto(coluna, largura, texto);
    // The list was emptied at the start, so this is a successful search with no result and no
    // statement run.
    if (busca.nenhum)
        return true;
    const QString colunas = QStringLiteral("select first 78 codigo,nome,%1 as valor from ").arg(coluna);
    const QString filtro = QStringLiteral("where ") + busca.condicao + QLatin1Char(' ');
    // Equal names are ordered by code; the other two modes already sort by code.
    const QString desempate = modo == Busca::Nome ? QStringLiteral(", codigo") : QString();
    // The order of the two is the order they are tried in: window first, whole table second. Both
    // take the same values.
    const QStringList comandos{
        colunas + janela + filtro + QStringLiteral("order by ") + ordem + desempate,
        colunas + QStringLiteral("produtos ") + filtro + QStringLiteral("plan sort (produtos natural) order by ")
            + ordem + desempate};
    const QVariantList valores = busca.valores;
    for (const QString &sql : comandos) {
        db::Query q(&m_c);
        q.SQL().Add(sql);
        q.SQL().Valores(valores);
        if (!q.Open())
            return falha(q.LastError(), erro);
        // The second statement finds the window's matches again, so without this they would appear
        // twice.
        achados->clear();
        for (const db::DataSet::Row &r : q.rows())
            achados->append({r.at(0).toString().trimmed(), r.at(1).toString(), r.at(2).toString()});
        // A list filled from the window already holds the first matches in order, so the full read
        // is skipped.
        if (achados->size() >= kLinhasBusca)
            break;
    }
    return true;
}

// Narrows the last results in memory when the user types on, sparing a query. False means the
// shortcut does not apply and BuscaRapida must run; true with an empty list means there is truly
// no match.
bool CadastroProduto::RefinaBusca(const QString &anterior, const QVector<Achado> &achados, const QString &texto,
                                  QVector<Achado> *saida)
{
    // A full list may have been cut off, so matches could be missing from it. The new text must
    // also contain the old one: from "CAF" to "CAFE" each new match is already in the list, but
    // from "CAFE" back to "CAF" it may not be.
    if (achados.size() >= kLinhasBusca || !ContemNoTexto(texto, anterior))
        return false;
    saida->clear();
    // The rows are copied in their existing order, so no new sort is needed.
    for (const Achado &a : achados)
        if (ContemNoTexto(a.valor, texto))
            saida->append(a);
    return true;
}
