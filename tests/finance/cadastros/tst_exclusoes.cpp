// The finance registries' deletions answered with Enter as the question
// shows: every one opens on "Não", so nothing goes.
#include "finance/banco/UnitCadBan.h"
#include "finance/cadastros/UnitFPaga.h"
#include "finance/cadastros/UnitTipBaixa.h"
#include "finance/cadastros/UnitVendedor.h"
#include "finance/cheques/UnitContChe.h"
#include "finance/despesas/UnitCentroCusto.h"
#include "tests/finance/apoio/LojaFinanceiro.h"

#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// One deletion to try. cria returns a dialog made with plain new, so whoever calls it takes
// ownership. botao is the object name looked up in that dialog, tabela the table compared before
// and after, pergunta the exact text of the question.
struct CasoExclusao {
    std::function<QDialog *()> cria;
    QString botao;
    QString tabela;
    QString pergunta;
};

// The dialogs are made inside lambdas because Qt Test runs the _data function before init():
// building this map must not touch Logon->Conecta, which is read only when cria is called.
QMap<QString, CasoExclusao> casosExclusao()
{
    const QString registro = "Deseja Excluir Este Registro ?";
    return {
        {"forma de pagamento", {[] { return new TFormFPaga(Logon->Conecta); }, "BitBtn2", "FORMAPAGA", registro}},
        {"tipo de baixa", {[] { return new TFormTipBaixa(Logon->Conecta); }, "BitBtn3", "TIPBAIXA", registro}},
        {"vendedor", {[] { return new TFormVendedor(Logon->Conecta); }, "BitBtn3", "VENDEDOR", "Deseja Excluir Este Cliente ?"}},
        {"centro de custo", {[] { return new TFormCentroCusto(Logon->Conecta); }, "BitBtn2", "CENTROCUSTO", registro}},
        {"conta", {[] { return new TFormCadBan(Logon->Conecta, 1); }, "BitBtn3", "CONTA", registro}},
        {"codigo de despesa", {[] { return new TFormDespesas(Logon->Conecta); }, "BitBtn2", "DESPESA", registro}},
        {"cheque", {[] { return new TFormContChe(Logon->Conecta); }, "BitBtn2", "CHEQUES", registro}},
        {"cheques baixados", {[] { return new TFormContChe(Logon->Conecta); }, "BitBtn3", "CHEQUES", "Deseja Excluir os cheques baixados ?"}},
    };
}

} // namespace

class TestExclusoesFinanceiro : public QObject {
    Q_OBJECT
    LojaFinanceiro loja;

    // The whole table as text, one line per row in ID order. QVariantMap keeps its keys sorted, so
    // two readings of unchanged rows give equal strings, and a changed column shows up as well as
    // a missing row.
    QString tabela(const QString &nome)
    {
        QStringList l;
        for (const QVariantMap &m : loja.linhas("select * from " + nome + " order by ID")) {
            QStringList c;
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                c << it.key() + "=" + it.value().toString();
            l << c.join(",");
        }
        return l.join("\n");
    }

private slots:
    void initTestCase() { QCOMPARE(loja.modelo(lojateste::Dados::Demo), QString()); }
    void init()
    {
        loja.abre(lojateste::Dados::Demo);
        // These four tables get a row here; the other tables named in the cases rely on the demo
        // data. The cheque carries a BAIXA date so that the "cheques baixados" case has one to ask
        // about.
        QVERIFY(loja.sql("insert into CENTROCUSTO (ID, NOME, TIPO, CODIGO) values (1, 'ALUGUEL', 1, 1)"));
        QVERIFY(loja.sql("insert into CONTA (ID, CONTA, NOME) values (1, 1, 'BANCO DO BRASIL')"));
        QVERIFY(loja.sql("insert into DESPESA (ID, CODIGO, NOME) values (1, 1, 'LUZ')"));
        QVERIFY(loja.sql("insert into CHEQUES (ID, BANCO, CHEQUE, CONTA, EMISSAO, VENCIMENTO, BAIXA, VALOR, "
                         "NOMEEMITENTE) values (1, 1, 100, 1, '2026-12-01', '2026-12-10', '2026-12-10', 50, 'JOSE')"));
    }
    void cleanup() { loja.fecha(); }

    void enterNaoExclui_data()
    {
        QTest::addColumn<QString>("caso");
        for (const QString &c : casosExclusao().keys())
            QTest::newRow(qPrintable(c)) << c;
    }
    void enterNaoExclui()
    {
        QFETCH(QString, caso);
        const CasoExclusao c = casosExclusao().value(caso);
        const QString antes = tabela(c.tabela);
        // With an empty table the last comparison would pass without proving anything.
        QVERIFY(!antes.isEmpty());
        std::unique_ptr<QDialog> tela(c.cria());
        tela->show();
        QApplication::setActiveWindow(tela.get());
        auto *b = tela->findChild<QPushButton *>(c.botao);
        QVERIFY(b);
        QString foco;
        // Queued before the click, because the question is answered while click() is still
        // running.
        ui::queueHandler([&](QDialog *d) {
            QApplication::setActiveWindow(d);
            QWidget *w = d->focusWidget();
            QVERIFY(w);
            // Kept for a check outside: a QVERIFY that fails in here leaves only the lambda, and
            // foco then stays empty and fails the comparison below.
            foco = w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
        });
        b->click();
        // A handler still pending would mean that the question never opened.
        QCOMPARE(ui::pendingHandlers(), 0);
        QCOMPARE(LojaFinanceiro::mensagens(), QStringList{c.pergunta});
        QCOMPARE(foco, QString("BitBtn2")); // "Não"
        QCOMPARE(tabela(c.tabela), antes);
    }
};

MARVETTA_REGISTER_TEST(TestExclusoesFinanceiro)
#include "tst_exclusoes.moc"
