/*
 * Keeps a product's size and colour grid as a matrix of strings and carries it between the
 * database and the screens. LeProdutoGrade or LeGradePadrao gives the two lists, Carrega spreads
 * their titles over row 0 and column 0, and GravaListasProduto or GravaGradePadrao writes lists
 * back. Titles and body share the matrix, so size k is column k and colour k is row k. m_colunas
 * must equal the length of each row, and changes of shape go between the model's begin and end
 * calls so that attached views follow.
 */
#include "products/grade/GradeProduto.h"

#include "core/nucleo/Entidades.h"
#include "core/nucleo/Produto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TextoColuna.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"

#include <QColor>
#include <limits>
#include <QFont>

CelulasGrade::CelulasGrade(QObject *parent) : QAbstractTableModel(parent)
{
    // One row with one empty cell, matching m_colunas = 1; Tamanhos() reads row 0 without checking
    // that it exists.
    m_celulas = {QStringList{QString()}};
}

void CelulasGrade::Carrega(const TitulosGrade &tamanhos, const TitulosGrade &cores)
{
    beginResetModel();
    // The count includes the title column: a quantidade of 4 gives columns 0 to 3, and the loop
    // below puts titulos 0 to 2 in columns 1 to 3.
    m_colunas = qMax(1, tamanhos.quantidade);
    const int linhas = qMax(1, cores.quantidade);
    m_celulas = QVector<QStringList>(linhas);
    for (QStringList &l : m_celulas)
        l = QStringList(m_colunas);
    // Title N lies past the grid (it is the list's closing empty title).
    for (int i = 1; i < m_colunas && i <= tamanhos.titulos.size(); ++i)
        m_celulas[0][i] = tamanhos.titulos.at(i - 1);
    for (int i = 1; i < linhas && i <= cores.titulos.size(); ++i)
        m_celulas[i][0] = cores.titulos.at(i - 1);
    endResetModel();
}

void CelulasGrade::Carrega(const QString &gradeCol, const QString &gradeRow)
{
    Carrega(LeTitulosGrade(gradeCol), LeTitulosGrade(gradeRow));
}

// Coordinates come column first, the reverse of the [linha][coluna] storage. A place outside the
// grid reads as empty text.
QString CelulasGrade::Texto(int coluna, int linha) const
{
    if (linha < 0 || linha >= Linhas() || coluna < 0 || coluna >= m_colunas)
        return QString();
    return m_celulas.at(linha).at(coluna);
}

void CelulasGrade::setTexto(int coluna, int linha, const QString &texto)
{
    if (linha < 0 || linha >= Linhas() || coluna < 0 || coluna >= m_colunas)
        return;
    // Only titles pass through TituloGrade. Body cells and the corner, which Titulo() does not
    // count as a title, keep the text as given.
    m_celulas[linha][coluna] = Titulo(coluna, linha) ? TituloGrade(texto) : texto;
    emit dataChanged(index(linha, coluna), index(linha, coluna));
}

void CelulasGrade::AdicionaTamanho(const QString &titulo)
{
    // The new column goes after the last one. Each row then gains a cell, the title row included,
    // so the matrix stays rectangular.
    beginInsertColumns(QModelIndex(), m_colunas, m_colunas);
    for (QStringList &l : m_celulas)
        l << QString();
    ++m_colunas;
    m_celulas[0][m_colunas - 1] = TituloGrade(titulo);
    endInsertColumns();
}

void CelulasGrade::AdicionaCor(const QString &titulo)
{
    beginInsertRows(QModelIndex(), Linhas(), Linhas());
    // The new row must be m_colunas long, since Texto() checks a column against m_colunas and not
    // against the row itself.
    QStringList nova(m_colunas);
    nova[0] = TituloGrade(titulo);
    m_celulas << nova;
    endInsertRows();
}

bool CelulasGrade::RemoveTamanho(int k)
{
    // Column 0 holds the colour titles and is refused, which also keeps the grid at one column or
    // more.
    if (k < 1 || k >= m_colunas)
        return false;
    beginRemoveColumns(QModelIndex(), k, k);
    for (QStringList &l : m_celulas)
        l.removeAt(k);
    // The count falls before endRemoveColumns(), because views may ask columnCount() again from
    // there.
    --m_colunas;
    endRemoveColumns();
    return true;
}

bool CelulasGrade::RemoveCor(int k)
{
    // Row 0 holds the size titles and has to stay, or m_celulas.at(0) would have nothing to read.
    if (k < 1 || k >= Linhas())
        return false;
    beginRemoveRows(QModelIndex(), k, k);
    m_celulas.removeAt(k);
    endRemoveRows();
    return true;
}

QStringList CelulasGrade::Tamanhos() const
{
    // Skipping column 0 leaves out the corner, so a stock figure shown there never enters the size
    // list that is stored.
    return m_celulas.at(0).mid(1);
}

QStringList CelulasGrade::Cores() const
{
    QStringList t;
    for (int i = 1; i < Linhas(); ++i)
        t << m_celulas.at(i).at(0);
    return t;
}

// Writes straight into the matrix and signals once for the whole grid. Entries are not added up
// per cell: a second one for the same cell replaces the first. A cell without an entry keeps its
// text.
void CelulasGrade::MostraEstoque(const QVector<EstoqueCelula> &estoque)
{
    double foraDasCelulas = 0;
    bool temFora = false;
    for (const EstoqueCelula &e : estoque) {
        if (e.coluna < 1 || e.linha < 1) {
            // Never over a title: a row with only a size or a colour is no
            // cell's either.
            foraDasCelulas += e.saldo;
            // The flag, not the sum, decides whether the corner is written: strays of 5 and -5
            // show a zero there, while no strays leave it as it was. A stray 3 at column 2, row 0
            // and a 1.5 at 0, 0 show their sum of 4.5.
            temFora = true;
            continue;
        }
        // A cell past the grid (a size or colour removed since) is not shown.
        if (e.coluna < m_colunas && e.linha < Linhas())
            m_celulas[e.linha][e.coluna] = regional::formatFloat(u"0.###", e.saldo);
    }
    if (temFora)
        m_celulas[0][0] = regional::formatFloat(u"0.###", foraDasCelulas);
    emit dataChanged(index(0, 0), index(Linhas() - 1, m_colunas - 1));
}

// With two sizes and two colours all filled, the order as column, row is 1,1 then 1,2 then 2,1
// then 2,2.
QVector<CelulasGrade::Quantidade> CelulasGrade::Quantidades() const
{
    QVector<Quantidade> q;
    for (int c = 1; c < m_colunas; ++c)
        for (int l = 1; l < Linhas(); ++l) {
            const QString t = m_celulas.at(l).at(c).trimmed();
            // A cell typed with what is no number is no 0: it reads as NaN,
            // which every rule that takes cells refuses.
            bool ok = false;
            // The conversion also runs on a blank cell, but its result is dropped below: blank
            // gives no entry, whereas a typed 0 still gives one.
            const double v = quantia::Numero(t, &ok);
            if (!t.isEmpty())
                q.append({c, l, ok ? v : std::numeric_limits<double>::quiet_NaN()});
        }
    return q;
}

int CelulasGrade::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows; Qt asks this of table models.
    return parent.isValid() ? 0 : Linhas();
}

int CelulasGrade::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colunas;
}

QVariant CelulasGrade::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Only the display text is served, and the model overrides neither flags() nor setData(), so
    // views cannot edit in place: changes come through setTexto().
    if (role == Qt::DisplayRole)
        return Texto(index.column(), index.row());
    // Wider than Titulo(): the corner counts here too and gets the same grey and bold.
    const bool titulo = index.column() == 0 || index.row() == 0;
    if (role == Qt::TextAlignmentRole && !titulo)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The titles stand apart from the cells, as fixed rows would.
    if (role == Qt::BackgroundRole && titulo)
        return QColor(228, 228, 228);
    if (role == Qt::FontRole && titulo) {
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    return QVariant();
}

// --- The database -----------------------------------------------------------

bool LeProdutoGrade(db::Connection &c, const QString &codigo, ProdutoGrade *produto, QString *erro)
{
    *produto = ProdutoGrade();
    QString e;
    const std::optional<ProdutoLido> p = ProdutoPorCodigo(c, codigo, &e);
    // The error text is what marks a failed read. An empty p without it means that no product has
    // the code, which returns true with achado still false.
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return false;
    }
    if (!p)
        return true;
    produto->achado = true;
    produto->codigo = p->codigo;
    produto->nome = p->nome;
    produto->gradeCol = p->gradecol;
    produto->gradeRow = p->graderow;
    return true;
}

bool LeGradePadrao(db::Connection &c, QString *gradeCol, QString *gradeRow, QString *erro)
{
    // Cleared first, so a failed read or an empty table leaves both lists blank.
    gradeCol->clear();
    gradeRow->clear();
    db::Query q(&c);
    q.SQL().Add(QStringLiteral("select first 1 gradecol, graderow from empresa"));
    if (!q.Open()) {
        if (erro)
            *erro = q.LastError();
        return false;
    }
    if (!q.IsEmpty()) {
        *gradeCol = q.FieldByName(QStringLiteral("GRADECOL")).AsString();
        *gradeRow = q.FieldByName(QStringLiteral("GRADEROW")).AsString();
    }
    return true;
}

namespace {

// The two lists whole in their columns, in the shop's set: a title typed
// with an emoji or a list past its column is refused naming it.
bool listasCabem(db::Connection &c, const QString &tabela, const QString &gradeCol, const QString &gradeRow,
                 QString *erro)
{
    // The check stops at the first list refused, sizes before colours, so the error names one list
    // at a time.
    return db::TextoCabe(c, kCampoTamanhosGrade, gradeCol, tabela, QStringLiteral("GRADECOL"), erro)
           && db::TextoCabe(c, kCampoCoresGrade, gradeRow, tabela, QStringLiteral("GRADEROW"), erro);
}

} // namespace

bool GravaGradePadrao(db::Connection &c, const QString &gradeCol, const QString &gradeRow, QString *erro)
{
    if (!listasCabem(c, QStringLiteral("EMPRESA"), gradeCol, gradeRow, erro))
        return false;
    // Without a where clause each EMPRESA row gets the same lists, so LeGradePadrao finds them
    // whichever row its "first 1" takes.
    if (c.Execute(QStringLiteral("update empresa set GRADECOL = ?, GRADEROW = ?"), {gradeCol, gradeRow}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}

bool GravaListasProduto(db::Connection &c, const QString &codigo, const QString &gradeCol, const QString &gradeRow,
                        QString *erro)
{
    if (!listasCabem(c, QStringLiteral("PRODUTOS"), gradeCol, gradeRow, erro))
        return false;
    // Both lists go in one statement, so sizes are never stored without their colours. Should the
    // code repeat, each product bearing it is updated.
    if (c.Execute(QStringLiteral("update produtos set GRADECOL = ?, GRADEROW = ? where codigo = ?"),
                  {gradeCol, gradeRow, codigo}))
        return true;
    if (erro)
        *erro = c.LastError();
    return false;
}
