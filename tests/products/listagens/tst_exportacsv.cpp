// The three CSV files from the export screen, read back as bytes and with
// Python's csv module; a file or folder that cannot be written; the question
// and the preview.
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/UnitPrincipal.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "products/listagens/UnitExpExcel.h"
#include "tests/products/listagens/LojaListagens.h"
#include "tests/support/ApoioTelas.h"
#include "ui_UnitExpExcel.h"
#include "ui_UnitVisao.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <iterator>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// While it lives, this thread cannot pass over file permissions even as
// root (the capabilities stay permitted and come back afterwards), so a
// read-only file or folder refuses it as it refuses a shop's user.
class SemIgnorarPermissoes {
public:
    // Reads the thread's capability sets, then writes them back with three effective bits cleared.
    // Version 3 of the header works with two 32-bit data blocks, hence the arrays of two; pid 0
    // means the calling thread.
    SemIgnorarPermissoes()
    {
        m_cabecalho.version = _LINUX_CAPABILITY_VERSION_3;
        m_cabecalho.pid = 0;
        // When the sets cannot be read, m_ok stays false and the destructor restores nothing.
        if (syscall(SYS_capget, &m_cabecalho, m_antes) != 0)
            return;
        __user_cap_data_struct agora[2];
        std::copy(std::begin(m_antes), std::end(m_antes), std::begin(agora));
        // These three capabilities have numbers below 32, so their bits sit in the first block.
        // The permitted set is left alone: without it the destructor could not raise the effective
        // bits again.
        agora[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_ok = syscall(SYS_capset, &m_cabecalho, agora) == 0;
    }
    // Has to run on the thread that built the object, because pid 0 again addresses the caller.
    ~SemIgnorarPermissoes()
    {
        if (m_ok)
            syscall(SYS_capset, &m_cabecalho, m_antes);
    }

private:
    __user_cap_header_struct m_cabecalho{};
    __user_cap_data_struct m_antes[2]{};
    // True once the reduced set is in force, which is when there is something to put back.
    bool m_ok = false;
};

// Returns a marker text when the file cannot be opened, so in a comparison a missing file differs
// from an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<sem arquivo>");
    return f.readAll();
}

// Creates the folder first, since opening for writing does not make it; a write shorter than the
// content counts as failure.
bool grava(const QString &caminho, const QByteArray &bytes)
{
    files::ensureParentFolder(caminho);
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The file's rows as Python's csv module reads them (Windows-1252, ";").
QList<QStringList> csvPython(const QString &caminho, QString *erro)
{
    QProcess p;
    // The path travels as its own argument and arrives as sys.argv[1], so it needs no quoting
    // inside the script. newline='' stops Python from turning a CR LF inside a quoted field into
    // LF, which the supplier test would see as a changed name.
    p.start("python3", {"-c",
                        "import csv, json, sys\n"
                        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                        "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n",
                        caminho});
    // errorString is added because stderr is empty when python3 did not start at all. *erro is
    // written on failure alone, so callers pass an empty string and check it before using the
    // rows.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *erro = QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return {};
    }
    QList<QStringList> linhas;
    // The csv reader yields text for every field here, numbers included, so toString loses
    // nothing.
    for (const QJsonValue &l : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList campos;
        for (const QJsonValue &c : l.toArray())
            campos << c.toString();
        linhas << campos;
    }
    return linhas;
}

// The path in the shop's own form; tests pass it through files::mapPath to find the file on disk.
const QString kArquivoProdutos = "c:\\kestrum\\listproduto.csv";

} // namespace

// The model is prepared once in initTestCase, while init and cleanup open and close the shop
// around each test, and around each data row too. The clock is fixed for the whole class and reset
// at the end.
class TestExportaCsv : public QObject {
    Q_OBJECT
    LojaListagens loja;

    // One export by its button; the question answered "Não".
    void exporta(TFormExpExcel &f, QPushButton *botao, bool visualizar = false, QString *previa = nullptr)
    {
        // Emptying the log here means that mensagensCaixa afterwards tells of the latest export
        // only.
        ui::clearShownLog();
        // The answer must be queued before the click below, as the question opens while the click
        // is still being handled. BitBtn1 accepts the preview and BitBtn2 declines it. The
        // write-error message uses up the queued BitBtn2 as well, so the failing tests can share
        // this helper.
        ui::queueClick(visualizar ? "BitBtn1" : "BitBtn2");
        if (visualizar)
            ui::queueHandler([previa](QDialog *d) {
                auto *v = qobject_cast<TFormVisao *>(d);
                QVERIFY(v);
                *previa = v->ui->imptarvo->toPlainText();
                d->accept();
            });
        botao->click();
        // Nothing left in the queue shows that the question, and the preview if asked for, really
        // appeared.
        QCOMPARE(ui::pendingHandlers(), 0);
        // The bar must be back at 0 whether the export succeeded or failed.
        QCOMPARE(f.ui->ProgressBar1->value(), 0);
    }

    // The rows go in as 2, 1, 3, so a file in code order proves the sorting. Between them they
    // carry accents, a quote inside the name, a separator inside the name, decimals, nulls and a
    // zero.
    void produtosDeExemplo()
    {
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE, UNIDADE, CUSTO, MEDIO) values "
                         "('000002', 'AÇÚCAR CRISTAL 5KG', 10.5, 3, 'KG', 10, null)"));
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE, UNIDADE, CUSTO, MEDIO) values "
                         "('000001', 'CANO 3/4\" PVC', 1234.5, 1, 'UN', 0.125, 7)"));
        QVERIFY(loja.sql("insert into PRODUTOS (CODIGO, NOME, VALOR, CLASSE, UNIDADE, CUSTO, MEDIO) values "
                         "('000003', 'ARROZ; FEIJAO', 0, null, null, null, 0)"));
    }

private slots:
    void initTestCase()
    {
        // An empty text is taken as success; anything else is shown by the failed comparison.
        QCOMPARE(loja.modelo(lojateste::Dados::Vazia), QString());
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(10, 20, 30)));
    }
    void cleanupTestCase() { regional::Clock::reset(); }
    void init() { loja.abre(); }
    void cleanup() { loja.fecha(); }

    // The ribbon opens the screen; the product file byte for byte, and as
    // Python's csv module reads it; the message names the path as the shop
    // knows it.
    void produtos()
    {
        produtosDeExemplo();
        // Set by the handler and checked after the window is gone: if the ribbon opened nothing,
        // the checks inside the handler would not run and the test could pass by default.
        bool aberta = false;
        ui::queueHandler([&](QDialog *d) {
            auto *f = qobject_cast<TFormExpExcel *>(d);
            QVERIFY(f);
            aberta = true;
            QCOMPARE(f->windowTitle(), QString("Exporta para Excel"));
            QCOMPARE(f->ui->Label1->text(), QString("Exporta para Excel / CSV"));
            exporta(*f, f->ui->BitBtn1);
            f->ui->BitBtn4->click();
        });
        {
            TFormPrincipal w(SessaoDoPrograma());
            QVERIFY(w.ClicaItem("Exportar Excel/CSV"));
        }
        QVERIFY(aberta);
        // The message names the file where it was written.
        const QString caminho = files::mapPath(kArquivoProdutos);
        QCOMPARE(mensagensCaixa(), QStringList{"Arquivo gravado com Sucesso\n" + caminho + "\nDeseja Visualizar?"});

        // C7 and DA are Ç and Ú in Windows-1252. The literal is cut after \xDA because the C and A
        // that follow are hex digits and would be read as part of the escape.
        const QByteArray esperado = "CODIGO;NOME;VALOR;GRUPO;UNIDADE;CUSTO;MEDIO;\r\n"
                                    "000001;CANO 3/4\" PVC;1234,5;1;UN;0,125;7;\r\n"
                                    "000002;A\xC7\xDA" "CAR CRISTAL 5KG;10,5;3;KG;10;;\r\n"
                                    "000003;\"ARROZ; FEIJAO\";0;;;;0;\r\n";
        const QByteArray lido = le(caminho);
        QCOMPARE(lido, esperado);
        // EF BB BF is the UTF-8 byte order mark, which has no place in a Windows-1252 file.
        QVERIFY(!lido.startsWith("\xEF\xBB\xBF"));
        // Every ordinary line: 7 ";" and CR LF.
        for (const QByteArray &l : lido.split('\n').mid(0, 3))
            QCOMPARE(l.count(';'), 7);

        QString erro;
        const QList<QStringList> linhas = csvPython(caminho, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The ";" after the last value makes the reader see one more, empty field: 7 values give 8
        // fields. A null custo reads as empty, while a valor of 0 stays "0".
        const QList<QStringList> esperadas{
            {"CODIGO", "NOME", "VALOR", "GRUPO", "UNIDADE", "CUSTO", "MEDIO", ""},
            {"000001", "CANO 3/4\" PVC", "1234,5", "1", "UN", "0,125", "7", ""},
            {"000002", "AÇÚCAR CRISTAL 5KG", "10,5", "3", "KG", "10", "", ""},
            {"000003", "ARROZ; FEIJAO", "0", "", "", "", "0", ""},
        };
        QCOMPARE(linhas, esperadas);
    }

    // Suppliers and customers, each file as the Part lays it out: 9 and 11
    // values a line, NULL empty, the birth date "dd/mm/yy", codes in numeric
    // order; a value that would split its line comes back whole.
    void fornecedoresEClientes()
    {
        // Codes 10 and 9 tell numeric order from text order: as text "10" would come before "9",
        // but the file must list 9 first.
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, CNPJ) "
                         "values (1, 10, 'DISTRIBUIDORA SÃO JOÃO', 'SÃO PAULO', 'SP', '01000-000', '(11) 3333-4444', "
                         "null, 'ISENTO', '12.345.678/0001-90')"));
        QVERIFY(loja.sql("insert into FORNECEDOR (ID, CODIGO, NOME) values (2, 9, 'ATACADO\r\nCENTRAL')"));
        // FAX is an empty string here and null for the supplier above; both must come out as an
        // empty field.
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME, CIDADE, ESTADO, CEP, FONE, FAX, VEDEDOR, NASC, "
                         "ESTADUAL, CNPJ) values (1, 2, 'JOSÉ DA SILVA', 'SANTOS', 'SP', '11000-000', '3222-1111', "
                         "'', 3, '1980-03-05', null, '123.456.789-00')"));
        QVERIFY(loja.sql("insert into CLIENTES (ID, CODIGO, NOME) values (2, 1, 'CONSUMIDOR')"));
        TFormExpExcel f(loja.c());
        exporta(f, f.ui->BitBtn2);
        exporta(f, f.ui->BitBtn3);
        // One message for two exports, since exporta clears the log before the second.
        QCOMPARE(mensagensCaixa(), QStringList{"Arquivo gravado com Sucesso\n" + files::mapPath("c:\\kestrum\\listClientes.csv")
                                               + "\nDeseja Visualizar?"});

        const QString forn = files::mapPath("c:\\kestrum\\listFornecedor.csv");
        // Supplier 9 has seven null columns: after the quoted name come eight ";", one closing the
        // name and seven closing the empty values.
        QCOMPARE(le(forn), QByteArray("CODIGO;NOME;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;CNPJ;\r\n"
                                      "9;\"ATACADO\r\nCENTRAL\";;;;;;;;\r\n"
                                      "10;DISTRIBUIDORA S\xC3O JO\xC3O;S\xC3O PAULO;SP;01000-000;(11) 3333-4444;;"
                                      "ISENTO;12.345.678/0001-90;\r\n"));
        const QString cli = files::mapPath("c:\\kestrum\\listClientes.csv");
        QCOMPARE(le(cli), QByteArray("CODIGO;NOME;CIDADE;ESTADO;CEP;FONE;FAX;VEDEDOR;NASC;ESTADUAL;CNPJ;\r\n"
                                     "1;CONSUMIDOR;;;;;;;;;;\r\n"
                                     "2;JOS\xC9 DA SILVA;SANTOS;SP;11000-000;3222-1111;;3;05/03/80;;123.456.789-00;\r\n"));

        QString erro;
        const QList<QStringList> fornecedores = csvPython(forn, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        // The header and two suppliers. The CR LF inside the name spreads the file over four
        // physical lines, yet it must not count as a new row.
        QCOMPARE(fornecedores.size(), 3);
        QCOMPARE(fornecedores[1], (QStringList{"9", "ATACADO\r\nCENTRAL", "", "", "", "", "", "", "", ""}));
        QCOMPARE(fornecedores[2][1], QString("DISTRIBUIDORA SÃO JOÃO"));
        const QList<QStringList> clientes = csvPython(cli, &erro);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(clientes.size(), 3);
        for (const QStringList &l : clientes)
            QCOMPARE(l.size(), 12);
        QCOMPARE(clientes[2][8], QString("05/03/80"));
    }

    // An empty table: the header line alone, with its CR LF.
    void tabelaVazia_data()
    {
        // The button is given by its object name, because the form does not exist yet when the
        // rows are built; the test looks it up with findChild.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("produtos") << "BitBtn1" << kArquivoProdutos
                                  << QByteArray("CODIGO;NOME;VALOR;GRUPO;UNIDADE;CUSTO;MEDIO;\r\n");
        QTest::newRow("fornecedores") << "BitBtn2" << "c:\\kestrum\\listFornecedor.csv"
                                      << QByteArray("CODIGO;NOME;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;CNPJ;\r\n");
        QTest::newRow("clientes") << "BitBtn3" << "c:\\kestrum\\listClientes.csv"
                                  << QByteArray("CODIGO;NOME;CIDADE;ESTADO;CEP;FONE;FAX;VEDEDOR;NASC;ESTADUAL;CNPJ;\r\n");
    }
    void tabelaVazia()
    {
        QFETCH(QString, botao);
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        // Only CLIENTES is cleared by hand; the products and suppliers are expected to be empty in
        // the shop just opened.
        QVERIFY(loja.sql("delete from CLIENTES"));
        TFormExpExcel f(loja.c());
        exporta(f, f.findChild<QPushButton *>(botao));
        QCOMPARE(le(files::mapPath(arquivo)), conteudo);
    }

    // A second export replaces the first file whole, a shorter one included.
    void segundaExportacaoSubstitui()
    {
        produtosDeExemplo();
        TFormExpExcel f(loja.c());
        exporta(f, f.ui->BitBtn1);
        // Makes sure the first file held the row that is deleted next; otherwise the second
        // comparison would prove nothing about replacing.
        QVERIFY(le(files::mapPath(kArquivoProdutos)).contains("000003"));
        QVERIFY(loja.sql("delete from PRODUTOS where CODIGO <> '000001'"));
        exporta(f, f.ui->BitBtn1);
        // The second file has one product instead of three, so any bytes left from the longer one
        // would show at its end.
        QCOMPARE(le(files::mapPath(kArquivoProdutos)), QByteArray("CODIGO;NOME;VALOR;GRUPO;UNIDADE;CUSTO;MEDIO;\r\n"
                                                                 "000001;CANO 3/4\" PVC;1234,5;1;UN;0,125;7;\r\n"));
    }

    // "Sim" shows the lines written in the preview.
    void visualizar()
    {
        produtosDeExemplo();
        TFormExpExcel f(loja.c());
        QString previa;
        exporta(f, f.ui->BitBtn1, true, &previa);
        // Memo1 keeps the lines without their CR LF, and the preview shows them joined by plain
        // line feeds. Its size of 4 is the header plus three products.
        QCOMPARE(previa.split('\n'), f.Memo1);
        QCOMPARE(f.Memo1.size(), 4);
        QCOMPARE(f.Memo1[2], QString("000002;AÇÚCAR CRISTAL 5KG;10,5;3;KG;10;;"));
    }

    // A file or a folder that cannot be written: the Part's message, and
    // the old file stays as it was.
    void naoGravavel_data()
    {
        QTest::addColumn<bool>("pasta");
        QTest::newRow("arquivo somente leitura") << false;
        QTest::newRow("pasta somente leitura") << true;
    }
    void naoGravavel()
    {
        QFETCH(bool, pasta);
        produtosDeExemplo();
        const QString caminho = files::mapPath(kArquivoProdutos);
        const QByteArray antigo = "CODIGO;CONTEUDO ANTIGO;\r\n";
        // The old content has to be on disk before the permissions change, both to make the file
        // exist and to have something to compare at the end.
        QVERIFY(grava(caminho, antigo));
        const QString alvo = pasta ? QFileInfo(caminho).absolutePath() : caminho;
        const QFile::Permissions antes = QFile::permissions(alvo);
        // The folder keeps its read and enter bits, so it can still be listed and the old file
        // read, but no entry can be created or replaced in it. In that case the file's own
        // permissions are untouched, so the refusal has to come from the folder.
        QVERIFY(QFile::setPermissions(alvo, pasta ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                                                  : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Runs even when a failed check leaves the test early; a folder left read-only could upset
        // the tests that follow.
        auto restaura = qScopeGuard([&] { QFile::setPermissions(alvo, antes); });
        {
            // Declared before the form, so it outlives it, and confined to this block, so the
            // capabilities are back before the checks and the restoring of permissions.
            SemIgnorarPermissoes semRoot;
            TFormExpExcel f(loja.c());
            exporta(f, f.ui->BitBtn1);
        }
        QCOMPARE(mensagensCaixa(), QStringList{"Erro ao gravar, Arquivo aberto,\nfeche o arquivo e tente novamente"});
        QCOMPARE(le(caminho), antigo);
        // No half-written copy left beside it.
        QCOMPARE(QDir(QFileInfo(caminho).absolutePath()).entryList({"listproduto*"}, QDir::Files | QDir::Hidden),
                 QStringList{"listproduto.csv"});
    }

    // A folder where the file should be: the same message, nothing made.
    void caminhoOcupado()
    {
        produtosDeExemplo();
        const QString caminho = files::mapPath(kArquivoProdutos);
        // The sub folder keeps the folder at the file's path from being empty, so a plain rmdir
        // could not clear the way for the file.
        QVERIFY(QDir().mkpath(caminho + "/sub"));
        TFormExpExcel f(loja.c());
        exporta(f, f.ui->BitBtn1);
        QCOMPARE(mensagensCaixa(), QStringList{"Erro ao gravar, Arquivo aberto,\nfeche o arquivo e tente novamente"});
        QVERIFY(QFileInfo(caminho).isDir());
    }
};

MARVETTA_REGISTER_TEST(TestExportaCsv)
#include "tst_exportacsv.moc"
