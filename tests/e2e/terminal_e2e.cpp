// One terminal of the shop, as a process of its own: the program's start-up
// (single-copy guard, Logon with the server named in kvx.ini/SetupRede.Ini,
// Tabela, the main window and its login) on the data root in MARVETTA_HOME,
// then a scripted cashier's day typed into the real screens offscreen with
// Qt Test events. Every box that comes up is answered by one responder, as a
// person at the counter would; what was done (sale numbers, amounts, the
// boxes' texts) goes to a log of JSON lines that the end-to-end test checks
// against the database.
//
//   terminal_e2e --log FILE [--modo dia|queda|mata|disco] [--semente N] [--vendas N]
//
// Modes:
//   dia    the day: open the session, N sales (cash, card and account
//          sales closed with F3 on the payment screen; about one in eight
//          closed with F11 on the term-sale screen for a registered
//          customer, with or without a down payment, in 2 to 4 instalments;
//          returns, a service order, a quote, the terminal's delivery order
//          billed from the delivery screen), top-up and withdrawal, two
//          cancellations (a cash sale and a term sale), close the session,
//          print the closing report.
//   queda  open the session, one sale; ring up a second and type its
//          payments, wait for the file "<log>.passo1" (the test stops the
//          server meanwhile), F3 (an error must come), leave the payment
//          screen, wait for "<log>.passo2" (server back), F3 again.
//   mata   open the session, two sales, then a sale with the product 009999
//          whose commit the test holds up and kills the process in.
//   disco  open the session, ring up a sale with its receipt, type its
//          payments, wait for "<log>.passo1" (the test fills the data root's
//          disk meanwhile), F3; the boxes shown are logged. On a data root
//          already full or read-only the start-up refuses before any of it.
#include "core/nucleo/Inicio.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitPrincipal.h"
#include "core/nucleo/uMensagem.h"
#include "customers/TelasClientes.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Modal.h"
#include "sale/modelo/SessaoCaixa.h"
#include "sale/TelasVenda.h"
#include "sale/caixa/UnitAbrFec.h"
#include "sale/vendidas/UnitCancel.h"
#include "sale/entrada/UnitFatura.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "sale/caixa/UnitFecha.h"
#include "sale/caixa/UnitSangria.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "tests/e2e/Loja.h"
#include "ui_UnSenha.h"
#include "ui_UnitAbrFec.h"
#include "ui_UnitAcessos.h"
#include "ui_UnitCancel.h"
#include "ui_UnitFatura.h"
#include "ui_UnitFecVenPraz.h"
#include "ui_UnitFecha.h"
#include "ui_UnitSangria.h"
#include "ui_UnitVendaRapida.h"
#include "ui_uMensagem.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace {

// --- The log --------------------------------------------------------------------------

QFile g_log;

void registra(const QJsonObject &o)
{
    if (!g_log.isOpen())
        return;
    g_log.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    g_log.flush();
}

void falha(const QString &texto)
{
    registra({{"evento", "falha"}, {"texto", texto}});
}

QString dinheiro(double v)
{
    return regional::formatFloat(u"0.00", v);
}

// An amount as a grid shows it ("1.234,56").
double valorMostrado(const QString &texto)
{
    return regional::toDoubleDef(QString(texto).remove(QLatin1Char('.')).trimmed(), 0);
}

// --- The responder ------------------------------------------------------------------

// Answers every modal window: message boxes (noted, then "Ok"/"Sim", or
// the receipt question as planned), the signature dialog (a supervisor),
// the login, and the screens the current step has an action for.
struct Respostas {
    std::map<QString, std::function<void(QDialog *)>> telas;
    bool imprimeCupom = false;
    QStringList mensagens; // the boxes' texts since the step began
    QStringList inesperadas;
    int previews = 0;
};
Respostas g_r;

void responde(QDialog *d);

void mantemResponder()
{
    ui::queueHandler(responde);
}

void clica(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

void responde(QDialog *d)
{
    // One responder stays queued for the boxes this window opens in turn.
    mantemResponder();
    QApplication::setActiveWindow(d);
    const QString classe = QString::fromLatin1(d->metaObject()->className());
    if (auto *m = qobject_cast<TFormMensagem *>(d)) {
        const QString texto = MensTexto;
        g_r.mensagens << texto.trimmed();
        registra({{"evento", "mensagem"}, {"texto", texto.trimmed()}});
        if (texto.contains(QLatin1String("Deseja Imprimir cupom?")))
            clica(g_r.imprimeCupom ? m->ui->BitBtn1 : m->ui->BitBtn2);
        else
            clica(m->ui->BitBtn1);
        return;
    }
    if (auto *a = qobject_cast<TFormAcessos *>(d)) {
        a->ui->Edit1->setText(QStringLiteral("MASTER"));
        a->ui->Edit2->setText(QStringLiteral("1234"));
        clica(a->ui->BitBtn1);
        return;
    }
    if (auto *p = qobject_cast<TFormProtecao *>(d)) {
        QTest::keyClicks(p->ui->Edit1, QStringLiteral("MASTER"));
        QTest::keyClick(p->ui->Edit1, Qt::Key_Return);
        QTest::keyClicks(p->ui->Edit2, QStringLiteral("1234"));
        QTest::keyClick(p->ui->Edit2, Qt::Key_Return);
        return;
    }
    if (classe == QLatin1String("TFormVisao")) {
        // A text that did not reach its printer comes up in the preview.
        ++g_r.previews;
        registra({{"evento", "previa"}});
        d->reject();
        return;
    }
    const auto it = g_r.telas.find(classe);
    if (it == g_r.telas.end()) {
        g_r.inesperadas << classe;
        falha(QStringLiteral("tela inesperada: ") + classe + QStringLiteral(" ") + d->windowTitle());
        d->reject();
        return;
    }
    const auto acao = it->second;
    acao(d);
}

// Types into a field as the cashier does and leaves it with Enter.
void digita(QLineEdit *campo, const QString &texto, bool enter = true)
{
    QApplication::setActiveWindow(campo->window());
    campo->setFocus(Qt::TabFocusReason);
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    if (enter)
        QTest::keyClick(campo, Qt::Key_Return);
}

// Waits for a file the test creates (the test's signal to go on).
bool esperaArquivo(const QString &caminho, int segundos)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(caminho)) {
        if (t.elapsed() > segundos * 1000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

// --- The day ----------------------------------------------------------------------------

struct Linha {
    QString entrada; // as typed in the code field
    QString codigo;  // product moved in stock (empty: none)
    double quantidade = 0;
    double valor = 0; // line total (negative for a return)
    bool devolucao = false;
};

struct Pagamento {
    QString tipo; // "01".."06"
    double valor = 0;
};

// A sale closed on the term-sale screen (F11).
struct Prazo {
    bool ativo = false;
    bool clienteNaVenda = false; // the customer typed on the sale screen too, not only on the term screen
    double entrada = 0;          // down payment; 0: none
    QString tipoEntrada;         // its payment type, "01".."06"
    QString tipoParcelas = QStringLiteral("06");
    int parcelas = 0; // 2..4
    int intervalo = 30;
    int adiaSegunda = 0; // days the second instalment's due date is put off on the grid
};

struct Venda {
    int indice = 0;
    Prazo prazo;
    QString cliente = QStringLiteral("1");
    QList<Linha> linhas;
    QString especial; // "\\1" service order, "*N" quote, "DN" delivery order of terminal N
    QList<Pagamento> pagamentos; // typed amounts; the first line's may give change
    bool imprime = false;
    double total() const
    {
        double t = 0;
        for (const Linha &l : linhas)
            t += l.valor;
        return std::round(t * 100) / 100;
    }
};

class Dia {
public:
    QString modo = QStringLiteral("dia");
    int semente = 1;
    int vendas = 300;
    QString logPath;

    int executa(TFormPrincipal *principal);

private:
    bool abreCaixa();
    bool fechaCaixa();
    bool imprimeFechamento();
    bool cancela(const QList<QJsonObject> &vendas);
    void vendeDia(TFormFatura *f);
    void queda(TFormFatura *f);
    void mata(TFormFatura *f);
    void disco(TFormFatura *f);
    bool vende(TFormFatura *f, const Venda &v, QJsonObject *feita, bool esperaErro = false);
    bool registraItens(TFormFatura *f, const Venda &v);
    // The service order's line taken off (F5) and typed again, which asks
    // again whether to bill it (answered Sim).
    bool refazOrdem(TFormFatura *f, const Venda &v);
    // antesDoF3: run on the payment screen with the payments typed, before F3.
    bool fecha(TFormFatura *f, const Venda &v, QJsonObject *feita, const std::function<void()> &antesDoF3 = {});
    bool fechaPrazo(TFormFatura *f, const Venda &v, QJsonObject *feita);
    bool faturaEntrega(TFormFatura *f, const Venda &v, QJsonObject *feita);
    bool movimento(TFormFatura *f, const QString &tipo, double valor, const QString &historico);
    Venda planeja(int i);
    bool precos();
    bool leSessao();

    TFormPrincipal *m_principal = nullptr;
    std::mt19937 m_rng;
    QMap<QString, double> m_precos;
    QMap<QString, double> m_caixas; // units per box of a product sold by the box
    QStringList m_codigos;
    int m_caixa = 0;
    QList<QJsonObject> m_feitas;
};

// The session this terminal has open (its local CONTCAIXA row).
bool Dia::leSessao()
{
    const EstadoCaixa e = LeEstadoCaixa(Logon->ConLocal);
    m_caixa = e.caixa;
    return e.lido && e.caixa != 0;
}

bool Dia::precos()
{
    // The products the day sells: no weighing, grid or promotion; the water
    // (000008) is sold by the box.
    m_codigos = {"000001", "000002", "000003", "000004", "000005", "000006", "000007",
                 "000008", "000009", "000010", "000013", "000014", "000016", "000020"};
    db::Query q(&Logon->Conecta);
    q.SQL().Add(QStringLiteral("select CODIGO, VALOR, UNIDADE, CAIXA from PRODUTOS where CODIGO in ('%1')")
                    .arg(m_codigos.join("','")));
    if (!q.Open()) {
        falha(QStringLiteral("preços: ") + q.LastError());
        return false;
    }
    for (q.First(); !q.Eof(); q.Next()) {
        const QString codigo = q.FieldByName("CODIGO").AsString();
        m_precos[codigo] = q.FieldByName("VALOR").AsFloat();
        if (q.FieldByName("UNIDADE").AsString() == QLatin1String("CX") && q.FieldByName("CAIXA").AsFloat() > 0)
            m_caixas[codigo] = q.FieldByName("CAIXA").AsFloat();
    }
    return m_precos.size() == m_codigos.size();
}

Venda Dia::planeja(int i)
{
    Venda v;
    v.indice = i;
    std::uniform_int_distribution<int> nLinhas(1, 4), nProduto(0, int(m_codigos.size()) - 1), nQtd(1, 3),
        nPagto(0, 99);
    const int n = nLinhas(m_rng);
    for (int k = 0; k < n; ++k) {
        Linha l;
        l.codigo = m_codigos.at(nProduto(m_rng));
        const int pedida = nQtd(m_rng);
        l.entrada = pedida == 1 ? l.codigo : QStringLiteral("%1*%2").arg(pedida).arg(l.codigo);
        // Sold by the box: whole boxes, whatever was typed (the screen says so).
        const double caixa = m_caixas.value(l.codigo);
        l.quantidade = caixa > 0 ? std::ceil(pedida / caixa) * caixa : pedida;
        l.valor = std::round(l.quantidade * m_precos.value(l.codigo) * 100) / 100;
        v.linhas << l;
    }
    // A return now and then: milk brought back, signed by a supervisor.
    if (i % 29 == 7) {
        Linha d;
        d.entrada = QStringLiteral("DEV#000007");
        d.codigo = QStringLiteral("000007");
        d.quantidade = 1;
        d.valor = -m_precos.value(QStringLiteral("000007"));
        d.devolucao = true;
        // Enough goods in the sale to pay for it.
        Linha arroz;
        arroz.codigo = arroz.entrada = QStringLiteral("000002");
        arroz.quantidade = 1;
        arroz.valor = m_precos.value(QStringLiteral("000002"));
        v.linhas << arroz << d;
    }
    // About one sale in eight on credit (F11), for a registered customer,
    // with enough goods for four whole instalments.
    if (i % 8 == 5 && i % 29 != 7) {
        const int k = i / 8;
        Linha arroz;
        arroz.codigo = arroz.entrada = QStringLiteral("000002");
        arroz.quantidade = 1;
        arroz.valor = m_precos.value(QStringLiteral("000002"));
        v.linhas << arroz;
        v.cliente = k % 2 ? QStringLiteral("2") : QStringLiteral("3");
        v.prazo.ativo = true;
        v.prazo.clienteNaVenda = (k / 2) % 2 == 0;
        v.prazo.parcelas = 2 + k % 3;
        v.prazo.intervalo = k % 3 == 1 ? 15 : 30;
        v.prazo.adiaSegunda = k % 5 == 2 ? 3 : 0;
        if (k % 4 < 2) {
            // A quarter down, in whole units: in cash or by card.
            v.prazo.entrada = std::floor(v.total() / 4);
            v.prazo.tipoEntrada = k % 4 == 0 ? QStringLiteral("01") : QStringLiteral("03");
        }
        v.imprime = k % 5 == 0;
        return v;
    }
    const double total = v.total();
    const int p = nPagto(m_rng);
    if (p < 45) {
        v.pagamentos = {{"01", total}};
    } else if (p < 60) {
        // Change: paid with the next round ten.
        v.pagamentos = {{"01", std::ceil((total + 0.01) / 10) * 10}};
    } else if (p < 78) {
        const double metade = std::floor(total / 2);
        v.pagamentos = {{"01", metade}, {"03", std::round((total - metade) * 100) / 100}};
    } else if (p < 90) {
        v.pagamentos = {{"04", total}};
    } else {
        // On the account of a registered customer.
        v.cliente = i % 2 ? QStringLiteral("2") : QStringLiteral("3");
        v.pagamentos = {{"06", total}};
    }
    v.imprime = i % 10 == 3;
    return v;
}

int Dia::executa(TFormPrincipal *principal)
{
    m_principal = principal;
    m_rng.seed(semente);
    registra({{"evento", "inicio"}, {"modo", modo}, {"terminal", SessaoDoPrograma().Terminal()}, {"operador", SessaoDoPrograma().Operador()}});
    if (!precos())
        return 2;
    if (!abreCaixa())
        return 3;
    g_r.telas.clear();
    g_r.telas["TFormFatura"] = [this](QDialog *d) {
        auto *f = qobject_cast<TFormFatura *>(d);
        QApplication::setActiveWindow(f);
        if (modo == QLatin1String("queda"))
            queda(f);
        else if (modo == QLatin1String("mata"))
            mata(f);
        else if (modo == QLatin1String("disco"))
            disco(f);
        else
            vendeDia(f);
        g_r.telas.erase("TFormFatura");
        // "Sair": the master leaves without a signature.
        clica(f->ui->SpeedButton3);
    };
    if (!m_principal->ClicaItem(QStringLiteral("PDV Vendas")))
        falha(QStringLiteral("PDV Vendas não abriu"));
    if (modo != QLatin1String("dia"))
        return 0;
    if (!cancela(m_feitas))
        return 4;
    if (!fechaCaixa())
        return 5;
    if (!imprimeFechamento())
        return 6;
    registra({{"evento", "fim"}});
    return 0;
}

bool Dia::abreCaixa()
{
    bool ok = false;
    g_r.mensagens.clear();
    g_r.telas["TFormAbrFec"] = [&](QDialog *d) {
        auto *a = qobject_cast<TFormAbrFec *>(d);
        clica(a->ui->BitBtn1);
        digita(a->ui->Edit1, QStringLiteral("150"), false);
        clica(a->ui->BitBtn4);
        ok = a->result() == QDialog::Accepted;
    };
    m_principal->ClicaItem(QStringLiteral("Abrir Mov Caixa"));
    g_r.telas.erase("TFormAbrFec");
    if (!ok || !leSessao()) {
        falha(QStringLiteral("o caixa não abriu: ") + g_r.mensagens.join(" | "));
        return false;
    }
    registra({{"evento", "abertura"}, {"caixa", m_caixa}, {"valor", 150.0}});
    return true;
}

bool Dia::fechaCaixa()
{
    bool ok = false;
    g_r.mensagens.clear();
    g_r.telas["TFormAbrFec"] = [&](QDialog *d) {
        auto *a = qobject_cast<TFormAbrFec *>(d);
        clica(a->ui->BitBtn2);
        digita(a->ui->Edit4, QStringLiteral("FIM DO DIA"), false);
        digita(a->ui->Edit5, QStringLiteral("TERMINAL %1").arg(SessaoDoPrograma().Terminal()), false);
        clica(a->ui->BitBtn7);
        ok = a->result() == QDialog::Accepted;
    };
    m_principal->ClicaItem(QStringLiteral("Abrir Mov Caixa"));
    g_r.telas.erase("TFormAbrFec");
    const EstadoCaixa e = LeEstadoCaixa(Logon->ConLocal);
    if (!ok || e.caixa != 0) {
        falha(QStringLiteral("o caixa não fechou: ") + g_r.mensagens.join(" | "));
        return false;
    }
    registra({{"evento", "fechamento"}, {"caixa", m_caixa}});
    return true;
}

bool Dia::imprimeFechamento()
{
    bool ok = false;
    g_r.mensagens.clear();
    g_r.telas["TFormFecha"] = [&](QDialog *d) {
        auto *f = qobject_cast<TFormFecha *>(d);
        // The session just closed is the default; the report goes to the
        // receipt printer (here a file), not the preview.
        ok = f->ui->Edit1->text() == QString::number(m_caixa) && f->ui->Edit2->text() == QString::number(SessaoDoPrograma().Terminal());
        if (!ok)
            falha(QStringLiteral("fechamento: caixa %1 terminal %2 propostos").arg(f->ui->Edit1->text(), f->ui->Edit2->text()));
        f->ui->RadioButton2->setChecked(true);
        f->ui->CheckBox1->setChecked(false);
        clica(f->ui->BitBtn1);
        clica(f->ui->BitBtn2);
    };
    const int antes = g_r.previews;
    m_principal->ClicaItem(QStringLiteral("Fechamento do Caixa"));
    g_r.telas.erase("TFormFecha");
    if (g_r.previews != antes || !g_r.mensagens.isEmpty()) {
        falha(QStringLiteral("o fechamento não foi impresso: ") + g_r.mensagens.join(" | "));
        return false;
    }
    registra({{"evento", "relatorio"}, {"caixa", m_caixa}});
    return ok;
}

bool Dia::cancela(const QList<QJsonObject> &vendas)
{
    // Two sales of the day undone by a supervisor: the 10th (cash) and the 21st (on credit).
    QList<QJsonObject> alvos;
    for (const QJsonObject &v : vendas)
        if (v.value("indice").toInt() == 10 || v.value("indice").toInt() == 21)
            alvos << v;
    if (alvos.size() != 2 && vendas.size() >= 21) {
        falha(QStringLiteral("vendas para cancelar não encontradas"));
        return false;
    }
    bool ok = true;
    g_r.telas["TFormCancel"] = [&](QDialog *d) {
        auto *c = qobject_cast<TFormCancel *>(d);
        for (const QJsonObject &v : alvos) {
            g_r.mensagens.clear();
            digita(c->ui->Edit1, QString::number(v.value("caixa").toInt()), false);
            digita(c->ui->Edit2, QString::number(qint64(v.value("nota").toDouble())), false);
            digita(c->ui->Edit3, QString::number(SessaoDoPrograma().Terminal()), false);
            clica(c->ui->BitBtn1);
            if (!g_r.mensagens.join(" ").contains(QLatin1String("Extornada"), Qt::CaseInsensitive)) {
                ok = false;
                falha(QStringLiteral("cancelamento: ") + g_r.mensagens.join(" | "));
            } else {
                registra({{"evento", "cancelada"}, {"nota", v.value("nota")}, {"caixa", v.value("caixa")}});
            }
        }
        clica(c->ui->BitBtn2);
    };
    m_principal->ClicaItem(QStringLiteral("Cancelar Vendas"));
    g_r.telas.erase("TFormCancel");
    return ok;
}

bool Dia::registraItens(TFormFatura *f, const Venda &v)
{
    QApplication::setActiveWindow(f);
    // The payment type carries over from the last sale (a quote's terms, say):
    // the cashier puts cash back before ringing up the next one.
    if (f->fpagto().trimmed() != QLatin1String("1")) {
        digita(f->ui->fpagto, QStringLiteral("1"), false);
        f->ui->Edit1->setFocus(Qt::TabFocusReason);
    }
    if (v.cliente != QLatin1String("1") && (!v.prazo.ativo || v.prazo.clienteNaVenda)) {
        digita(f->ui->Cliente, v.cliente, false);
        f->ui->Edit1->setFocus(Qt::TabFocusReason);
        if (f->Cliente() != v.cliente) {
            falha(QStringLiteral("venda %1: cliente %2 não ficou").arg(v.indice).arg(v.cliente));
            return false;
        }
    }
    for (const Linha &l : v.linhas) {
        digita(f->ui->Edit1, l.entrada);
        QApplication::setActiveWindow(f);
        if (f->focusWidget() != f->ui->Edit2) {
            falha(QStringLiteral("venda %1: %2 não levou à quantidade (%3)")
                      .arg(v.indice)
                      .arg(l.entrada, g_r.mensagens.join(" | ")));
            return false;
        }
        QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
    }
    if (!v.especial.isEmpty()) {
        digita(f->ui->Edit1, v.especial);
        QApplication::setActiveWindow(f);
        if (f->focusWidget() == f->ui->Edit2)
            QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
    }
    return true;
}

bool Dia::refazOrdem(TFormFatura *f, const Venda &v)
{
    if (f->Itens().size() != 1) {
        falha(QStringLiteral("venda %1: %2 linhas na tela").arg(v.indice).arg(f->Itens().size()));
        return false;
    }
    const int linha = f->Itens().first().linha;
    QApplication::setActiveWindow(f);
    clica(f->ui->SpeedButton16); // the supervisor's signature comes through the responder
    if (!f->ui->Panel4->isVisible()) {
        falha(QStringLiteral("venda %1: F5 não abriu: %2").arg(v.indice).arg(g_r.mensagens.join(" | ")));
        return false;
    }
    digita(f->ui->Edit16, QString::number(linha), false);
    clica(f->ui->BitBtn7);
    if (!f->Itens().isEmpty()) {
        falha(QStringLiteral("venda %1: a linha da ordem não saiu").arg(v.indice));
        return false;
    }
    digita(f->ui->Edit1, v.especial);
    QApplication::setActiveWindow(f);
    if (f->focusWidget() == f->ui->Edit2)
        QTest::keyClick(f->ui->Edit2, Qt::Key_Return);
    return f->Itens().size() == 1;
}

bool Dia::fecha(TFormFatura *f, const Venda &v, QJsonObject *feita, const std::function<void()> &antesDoF3)
{
    const QString total = f->TotalLiquido();
    feita->insert("clienteTela", f->Cliente().trimmed());
    QString mostrado;
    bool pago = false;
    g_r.imprimeCupom = v.imprime;
    g_r.telas["TFormVenRapida"] = [&](QDialog *d) {
        auto *p = qobject_cast<TFormVenRapida *>(d);
        mostrado = p->ui->Label4->text();
        const QList<QComboBox *> tipos{p->ui->ComboBox1, p->ui->ComboBox2, p->ui->ComboBox3, p->ui->ComboBox4};
        const QList<QLineEdit *> valores{p->ui->Edit2, p->ui->Edit3, p->ui->Edit4, p->ui->Edit5};
        for (int i = 0; i < v.pagamentos.size(); ++i) {
            const int indice = tipos[i]->findText(v.pagamentos[i].tipo, Qt::MatchStartsWith);
            if (indice < 0) {
                falha(QStringLiteral("tipo de pagamento %1 não está na lista").arg(v.pagamentos[i].tipo));
                return;
            }
            tipos[i]->setCurrentIndex(indice);
            digita(valores[i], dinheiro(v.pagamentos[i].valor), false);
            p->ui->Edit13->setFocus(Qt::TabFocusReason);
        }
        if (antesDoF3)
            antesDoF3();
        QApplication::setActiveWindow(p);
        QTest::keyClick(p->ui->Edit13, Qt::Key_F3);
        pago = !p->isVisible();
        if (!pago)
            clica(p->ui->SpeedButton4); // leaves with the sale still on screen
    };
    QTest::keyClick(f, Qt::Key_F3);
    g_r.telas.erase("TFormVenRapida");
    feita->insert("mostrado", mostrado);
    feita->insert("totalTela", total);
    return pago;
}

// F11: the term-sale screen as the cashier fills it in. The customer
// confirmed (leaving the field looks it up), the instalments' type, the down
// payment's type and amount, the number of instalments and the interval,
// "Calcular Parcelas", then the confirmation. What the grid showed goes to
// the log with the sale.
bool Dia::fechaPrazo(TFormFatura *f, const Venda &v, QJsonObject *feita)
{
    const QString total = f->TotalLiquido();
    QString mostrado, erro;
    QJsonObject prazo;
    bool gravou = false;
    g_r.imprimeCupom = v.imprime;
    g_r.telas["TFormFecVenPraz"] = [&](QDialog *d) {
        auto *p = qobject_cast<TFormFecVenPraz *>(d);
        const auto desiste = [&](const QString &motivo) {
            erro = motivo;
            QApplication::setActiveWindow(p);
            QTest::keyClick(p->ui->Edit24, Qt::Key_Escape);
        };
        mostrado = p->ui->Label20->text();
        if (p->ui->Edit24->text().trimmed() != (v.prazo.clienteNaVenda ? v.cliente : QStringLiteral("1")))
            return desiste(QStringLiteral("cliente entregue: ") + p->ui->Edit24->text());
        digita(p->ui->Edit24, v.cliente);
        if (p->focusWidget() != p->ui->Edit26 || !p->ui->Label32->text().startsWith(QLatin1String("Cliente: ")))
            return desiste(QStringLiteral("cliente %1 não confirmado: %2").arg(v.cliente, p->ui->Label32->text()));
        // Choosing the instalments' type; leaving it proposes "AV".
        p->ui->ComboBox3->setFocus(Qt::TabFocusReason);
        const int tipo = p->ui->ComboBox3->findText(v.prazo.tipoParcelas + QLatin1Char('-'), Qt::MatchStartsWith);
        const int tipoEntrada = v.prazo.entrada > 0
                                    ? p->ui->ComboBox4->findText(v.prazo.tipoEntrada + QLatin1Char('-'), Qt::MatchStartsWith)
                                    : 0;
        if (tipo < 0 || tipoEntrada < 0)
            return desiste(QStringLiteral("tipo de pagamento fora da lista"));
        p->ui->ComboBox3->setCurrentIndex(tipo);
        p->ui->ComboBox4->setFocus(Qt::TabFocusReason);
        if (p->ui->ComboBox1->currentText() != QLatin1String("AV"))
            return desiste(QStringLiteral("parcelas propostas: ") + p->ui->ComboBox1->currentText());
        p->ui->ComboBox4->setCurrentIndex(tipoEntrada);
        // The down payment; Enter takes the cursor to the number of instalments.
        digita(p->ui->Edit6, v.prazo.entrada > 0 ? dinheiro(v.prazo.entrada) : QStringLiteral("0"));
        if (p->focusWidget() != p->ui->ComboBox1 || p->ui->Label21->text().trimmed() != QLatin1String("Faltando.."))
            return desiste(QStringLiteral("entrada: %1 %2").arg(p->ui->Label21->text(), p->ui->Label25->text()));
        p->ui->ComboBox1->setCurrentText(QStringLiteral("%1").arg(v.prazo.parcelas, 2, 10, QLatin1Char('0')));
        QTest::keyClick(p->ui->ComboBox1, Qt::Key_Return);
        if (p->focusWidget() != p->ui->Edit1)
            return desiste(QStringLiteral("Enter nas parcelas não levou ao intervalo"));
        digita(p->ui->Edit1, QString::number(v.prazo.intervalo));
        if (p->focusWidget() != p->ui->BitBtn3)
            return desiste(QStringLiteral("Enter no intervalo não levou a Calcular Parcelas"));
        clica(p->ui->BitBtn3);
        const QAbstractItemModel *m = p->ui->DBGrid1->model();
        if (v.prazo.adiaSegunda && m->rowCount() > 1) {
            // A double click on the second row, its new date typed on the
            // panel (digits only: the mask puts the slashes), "Confirmar".
            QTableView *grade = p->ui->DBGrid1;
            const QModelIndex segunda = m->index(1, 1);
            const QDate vencimento = QDate::fromString(segunda.data().toString(), QStringLiteral("dd/MM/yy")).addYears(100);
            if (!vencimento.isValid())
                return desiste(QStringLiteral("vencimento na grade: ") + segunda.data().toString());
            const QDate nova = vencimento.addDays(v.prazo.adiaSegunda);
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(segunda).center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(segunda).center());
            if (!p->ui->Panel6->isVisible())
                return desiste(QStringLiteral("o duplo clique não abriu a nova data"));
            digita(p->ui->MaskEdit3, nova.toString(QStringLiteral("ddMMyy")), false);
            clica(p->ui->BitBtn9);
            if (p->ui->Panel6->isVisible() || m->index(1, 1).data().toString() != regional::dateToStr(nova))
                return desiste(QStringLiteral("nova data: ") + m->index(1, 1).data().toString());
        }
        // The grid as shown: value and due date per row, and the days from
        // today the cashier meant.
        QJsonArray parcelas;
        for (int r = 0; r < m->rowCount(); ++r)
            parcelas.append(QJsonObject{{"valor", valorMostrado(m->index(r, 0).data().toString())},
                                        {"vencimento", m->index(r, 1).data().toString()},
                                        {"dias", v.prazo.intervalo * (r + 1) + (r == 1 ? v.prazo.adiaSegunda : 0)}});
        if (parcelas.size() != v.prazo.parcelas || p->ui->Label21->text().trimmed() != QLatin1String("Troco..")
            || !p->ui->BitBtn6->isEnabled())
            return desiste(QStringLiteral("parcelas: %1 linhas, %2 %3")
                               .arg(parcelas.size())
                               .arg(p->ui->Label21->text(), p->ui->Label25->text()));
        prazo = QJsonObject{{"cliente", p->ui->Edit24->text().trimmed()},
                            {"entrada", v.prazo.entrada},
                            {"tipoEntrada", p->ui->ComboBox4->currentText().left(2)},
                            {"tipoParcelas", p->ui->ComboBox3->currentText().left(2)},
                            {"intervalo", v.prazo.intervalo},
                            {"subtotal", p->ui->Label16->text().trimmed()},
                            {"parcelas", parcelas}};
        clica(p->ui->BitBtn6);
        gravou = !p->isVisible();
        if (!gravou)
            desiste(QStringLiteral("não gravou: ") + g_r.mensagens.join(QStringLiteral(" | ")));
    };
    QTest::keyClick(f, Qt::Key_F11);
    g_r.telas.erase("TFormFecVenPraz");
    if (!erro.isEmpty())
        falha(QStringLiteral("venda %1 a prazo: %2").arg(v.indice).arg(erro));
    feita->insert("clienteTela", prazo.value("cliente").toString());
    feita->insert("prazo", prazo);
    feita->insert("mostrado", mostrado);
    feita->insert("totalTela", total);
    return gravou;
}

// The terminal's delivery order billed as a cashier does: the sale screen's
// "Pedido Delivery", the order picked by its phone in the list, F7 (the
// payment screen comes straight up with the order's amount, fee included),
// the amount shown typed in cash, F3; then "Sair do Delivery". The order as
// the delivery screen showed it goes to the log with the sale.
bool Dia::faturaEntrega(TFormFatura *f, const Venda &v, QJsonObject *feita)
{
    g_r.mensagens.clear();
    const QString fone = QString::number(foneDaEntrega(SessaoDoPrograma().Terminal()));
    QString mostrado, clienteTela, erro;
    QJsonObject entrega;
    bool pago = false, abriu = false;
    g_r.imprimeCupom = v.imprime;
    g_r.telas["TFormPedDelivery"] = [&](QDialog *d) {
        auto *t = qobject_cast<TFormPedDelivery *>(d);
        abriu = true;
        QApplication::setActiveWindow(t);
        const auto linhaDoFone = [&] {
            for (int r = 0; r < t->GridPedidos->rowCount(); ++r)
                if (t->GridPedidos->item(r, 1) && t->GridPedidos->item(r, 1)->text().trimmed() == fone)
                    return r;
            return -1;
        };
        const auto sai = [&] {
            // "Sair do Delivery" on the screen's ribbon.
            for (QToolButton *b : t->findChildren<QToolButton *>())
                if (b->text().simplified() == QLatin1String("Sair do Delivery")) {
                    QApplication::setActiveWindow(t);
                    clica(b);
                    break;
                }
            if (t->isVisible()) {
                erro += QStringLiteral(" (a tela de delivery não saiu)");
                t->reject();
            }
        };
        const int linha = linhaDoFone();
        if (linha < 0) {
            erro = QStringLiteral("pedido do fone %1 fora da lista").arg(fone);
            return sai();
        }
        QTableWidgetItem *item = t->GridPedidos->item(linha, 0);
        t->GridPedidos->scrollToItem(item);
        QTest::mouseClick(t->GridPedidos->viewport(), Qt::LeftButton, {},
                          t->GridPedidos->visualItemRect(item).center());
        if (t->LbFone->text().trimmed() != fone) {
            erro = QStringLiteral("o clique no pedido do fone %1 mostrou o fone %2").arg(fone, t->LbFone->text());
            return sai();
        }
        // The order as shown: its lines, courier, district and total.
        QJsonArray itens;
        for (int r = 0; r < t->GridItens->rowCount(); ++r) {
            const auto celula = [&](int c) { return t->GridItens->item(r, c) ? t->GridItens->item(r, c)->text() : QString(); };
            itens.append(QJsonObject{{"codigo", celula(0).trimmed()},
                                     {"quantidade", valorMostrado(celula(2))},
                                     {"valor", valorMostrado(celula(3))},
                                     {"total", valorMostrado(celula(4))}});
        }
        entrega = QJsonObject{{"fone", fone},
                              {"pedido", t->LbPedido->text().trimmed().toInt()},
                              {"entregador", t->LbEntregador->text().trimmed()},
                              {"local", t->LbLocal->text().trimmed()},
                              {"totalTela", t->LbTotal->text().trimmed()},
                              {"itens", itens}};
        g_r.telas["TFormVenRapida"] = [&](QDialog *dp) {
            auto *p = qobject_cast<TFormVenRapida *>(dp);
            mostrado = p->ui->Label4->text();
            clienteTela = p->ui->Edit24->text().trimmed();
            const int indice = p->ui->ComboBox1->findText(QStringLiteral("01"), Qt::MatchStartsWith);
            if (indice < 0) {
                erro = QStringLiteral("dinheiro não está na lista");
                clica(p->ui->SpeedButton4);
                return;
            }
            p->ui->ComboBox1->setCurrentIndex(indice);
            digita(p->ui->Edit2, mostrado.trimmed(), false);
            p->ui->Edit13->setFocus(Qt::TabFocusReason);
            QApplication::setActiveWindow(p);
            QTest::keyClick(p->ui->Edit13, Qt::Key_F3);
            pago = !p->isVisible();
            if (!pago)
                clica(p->ui->SpeedButton4); // leaves without a sale: the order stays
        };
        QApplication::setActiveWindow(t);
        QTest::keyClick(t->GridPedidos, Qt::Key_F7);
        g_r.telas.erase("TFormVenRapida");
        if (mostrado.isEmpty())
            erro = QStringLiteral("F7 não abriu o pagamento");
        // Billed, the order leaves the list.
        entrega.insert("naListaDepois", linhaDoFone() >= 0);
        sai();
    };
    QApplication::setActiveWindow(f);
    clica(f->ui->SpeedButton15);
    g_r.telas.erase("TFormPedDelivery");
    if (!abriu)
        erro = QStringLiteral("\"Pedido Delivery\" não abriu a tela de delivery");
    if (!erro.isEmpty())
        falha(QStringLiteral("venda %1, entrega: %2").arg(v.indice).arg(erro));
    else if (pago && entrega.value("naListaDepois").toBool())
        falha(QStringLiteral("venda %1: o pedido faturado ficou na lista").arg(v.indice));
    else if (pago && mostrado.trimmed() != entrega.value("totalTela").toString())
        falha(QStringLiteral("venda %1: pagamento com %2, a tela de delivery mostrou %3")
                  .arg(v.indice)
                  .arg(mostrado.trimmed(), entrega.value("totalTela").toString()));
    feita->insert("entrega", entrega);
    feita->insert("clienteTela", clienteTela);
    feita->insert("mostrado", mostrado.trimmed());
    feita->insert("pagamentos", QJsonArray{QJsonObject{{"tipo", "01"}, {"valor", valorMostrado(mostrado)}}});
    return pago && erro.isEmpty();
}

// A sale from the first key to the commit; `feita` gets what the log needs.
bool Dia::vende(TFormFatura *f, const Venda &v, QJsonObject *feita, bool esperaErro)
{
    g_r.mensagens.clear();
    if (!registraItens(f, v))
        return false;
    if (v.prazo.ativo)
        return fechaPrazo(f, v, feita);
    return fecha(f, v, feita) || esperaErro;
}

QJsonObject paraJson(const Venda &v)
{
    QJsonArray linhas, pagamentos;
    for (const Linha &l : v.linhas)
        linhas.append(QJsonObject{{"entrada", l.entrada},
                                  {"codigo", l.codigo},
                                  {"quantidade", l.quantidade},
                                  {"valor", l.valor},
                                  {"devolucao", l.devolucao}});
    for (const Pagamento &p : v.pagamentos)
        pagamentos.append(QJsonObject{{"tipo", p.tipo}, {"valor", p.valor}});
    return {{"indice", v.indice}, {"cliente", v.cliente}, {"linhas", linhas}, {"pagamentos", pagamentos},
            {"especial", v.especial}, {"total", v.total()}};
}

// The sale just written: the newest header of this terminal and session.
bool ultimaVenda(int caixa, QJsonObject *o)
{
    db::Query q(&Logon->Conecta);
    q.SQL().Add(QStringLiteral("select first 1 NOTA, VALOR, CODCLIENTE from FATURA where TERMINAL = %1 and CAIXA = %2 "
                               "order by ID desc")
                    .arg(SessaoDoPrograma().Terminal())
                    .arg(caixa));
    if (!q.Open() || q.IsEmpty())
        return false;
    o->insert("nota", double(q.FieldByName("NOTA").AsInteger()));
    o->insert("valorGravado", q.FieldByName("VALOR").AsFloat());
    o->insert("caixa", caixa);
    return true;
}

bool Dia::movimento(TFormFatura *f, const QString &tipo, double valor, const QString &historico)
{
    g_r.mensagens.clear();
    bool ok = false;
    g_r.telas["TFormSangria"] = [&](QDialog *d) {
        auto *s = qobject_cast<TFormSangria *>(d);
        digita(s->ui->Edit2, dinheiro(valor), false);
        digita(s->ui->Edit3, tipo, false);
        digita(s->ui->Edit4, historico, false);
        clica(s->ui->BitBtn1);
        ok = s->result() == QDialog::Accepted;
    };
    QApplication::setActiveWindow(f);
    clica(f->ui->SpeedButton20);
    g_r.telas.erase("TFormSangria");
    if (!ok) {
        falha(QStringLiteral("sangria/reforço: ") + g_r.mensagens.join(" | "));
        return false;
    }
    registra({{"evento", "movimento"}, {"tipo", tipo}, {"valor", valor}, {"historico", historico}, {"caixa", m_caixa}});
    return true;
}

void Dia::vendeDia(TFormFatura *f)
{
    for (int i = 1; i <= vendas; ++i) {
        Venda v = planeja(i);
        if (i == 50) {
            v.especial = QStringLiteral("\\1"); // the service order's parts and services
            v.linhas.clear();
            v.pagamentos = {{"01", 91.00}};
        } else if (i == kVendaDaEntrega) {
            // The terminal's delivery order (Loja::entregasParaTerminais),
            // billed from the delivery screen.
            v.linhas.clear();
            v.especial = QStringLiteral("D%1").arg(SessaoDoPrograma().Terminal());
            v.cliente = QStringLiteral("1");
            v.pagamentos.clear();
        } else if (i == 75) {
            // A quote billed by its number (terminal n has quote n): its
            // items, customer and terms.
            v.linhas.clear();
            v.especial = QStringLiteral("*%1").arg(SessaoDoPrograma().Terminal());
            v.cliente = QStringLiteral("1");
            v.pagamentos.clear();
        }
        QJsonObject feita = paraJson(v);
        QElapsedTimer t;
        t.start();
        bool gravada = v.especial.startsWith(QLatin1Char('D')) ? faturaEntrega(f, v, &feita) : vende(f, v, &feita);
        // Every terminal bills the service order again (the question answered
        // Sim); one that another terminal billed between the question and the
        // commit is refused with the sale kept, and the cashier answers the
        // question again: the line off, the order typed again, F3 again. The
        // sale is timed from that second start.
        const auto ordemRecusada = [] {
            for (const QString &m : g_r.mensagens)
                if (m.startsWith(QLatin1String("Ordem ja faturada na venda")) && !m.contains(QLatin1String("Faturar")))
                    return true;
            return false;
        };
        for (int vez = 0; !gravada && v.especial.startsWith(QLatin1Char('\\')) && vez < 20 && ordemRecusada(); ++vez) {
            registra({{"evento", "ordemRefeita"}, {"mensagens", QJsonArray::fromStringList(g_r.mensagens)}});
            g_r.mensagens.clear();
            t.restart();
            gravada = refazOrdem(f, v) && fecha(f, v, &feita);
        }
        if (!gravada) {
            falha(QStringLiteral("venda %1 não foi gravada: %2").arg(i).arg(g_r.mensagens.join(" | ")));
            return;
        }
        if (!ultimaVenda(m_caixa, &feita)) {
            falha(QStringLiteral("venda %1 sem cabeçalho").arg(i));
            return;
        }
        if (v.especial.isEmpty()
            && feita.value("mostrado").toString() != dinheiro(v.total()))
            falha(QStringLiteral("venda %1: total %2 na tela, esperado %3")
                      .arg(i)
                      .arg(feita.value("mostrado").toString(), dinheiro(v.total())));
        if (!f->Itens().isEmpty())
            falha(QStringLiteral("venda %1: itens ficaram na tela").arg(i));
        feita.insert("evento", "venda");
        feita.insert("ms", double(t.elapsed()));
        m_feitas << feita;
        registra(feita);
        if (i == vendas / 3)
            movimento(f, QStringLiteral("2"), 50, QStringLiteral("TROCO EXTRA"));
        if (i == 2 * vendas / 3)
            movimento(f, QStringLiteral("1"), 120, QStringLiteral("RECOLHIMENTO"));
    }
}

void Dia::queda(TFormFatura *f)
{
    Venda a = planeja(1);
    a.pagamentos = {{"01", a.total()}};
    QJsonObject feita = paraJson(a);
    if (!vende(f, a, &feita) || !ultimaVenda(m_caixa, &feita)) {
        falha(QStringLiteral("primeira venda: ") + g_r.mensagens.join(" | "));
        return;
    }
    feita.insert("evento", "venda");
    registra(feita);

    Venda b = planeja(2);
    b.pagamentos = {{"01", b.total()}};
    g_r.mensagens.clear();
    if (!registraItens(f, b))
        return;
    // The payments typed on the payment screen; the server goes down before F3:
    // the commit must show the database's error and keep the sale.
    bool passo1 = false;
    QJsonObject tentativa = paraJson(b);
    const bool gravou = fecha(f, b, &tentativa, [&] {
        registra({{"evento", "aguardando"}, {"passo", 1}});
        passo1 = esperaArquivo(logPath + ".passo1", 120);
        g_r.mensagens.clear();
    });
    if (!passo1) {
        falha(QStringLiteral("o teste não deu o passo 1"));
        return;
    }
    registra({{"evento", "tentativa"},
              {"gravou", gravou},
              {"mensagens", QJsonArray::fromStringList(g_r.mensagens)},
              {"itensNaTela", int(f->Itens().size())},
              {"totalTela", f->TotalLiquido()},
              {"f3", f->ui->SpeedButton10->isEnabled()}});
    registra({{"evento", "aguardando"}, {"passo", 2}});
    if (!esperaArquivo(logPath + ".passo2", 120)) {
        falha(QStringLiteral("o teste não deu o passo 2"));
        return;
    }
    // Back: the same sale, F3 again, committed once.
    g_r.mensagens.clear();
    QJsonObject segunda = paraJson(b);
    if (!fecha(f, b, &segunda) || !ultimaVenda(m_caixa, &segunda)) {
        falha(QStringLiteral("a venda não foi gravada depois da volta: ") + g_r.mensagens.join(" | "));
        return;
    }
    segunda.insert("evento", "venda");
    registra(segunda);
}

void Dia::mata(TFormFatura *f)
{
    for (int i = 1; i <= 2; ++i) {
        Venda v = planeja(i);
        v.pagamentos = {{"01", v.total()}};
        QJsonObject feita = paraJson(v);
        if (!vende(f, v, &feita) || !ultimaVenda(m_caixa, &feita)) {
            falha(QStringLiteral("venda %1: ").arg(i) + g_r.mensagens.join(" | "));
            return;
        }
        feita.insert("evento", "venda");
        registra(feita);
    }
    Venda v = planeja(3);
    Linha trava;
    trava.codigo = trava.entrada = QStringLiteral("009999");
    trava.quantidade = 1;
    trava.valor = 1;
    v.linhas << trava;
    v.pagamentos = {{"01", v.total()}};
    g_r.mensagens.clear();
    if (!registraItens(f, v))
        return;
    registra({{"evento", "f3"}, {"venda", paraJson(v)}});
    QJsonObject feita;
    fecha(f, v, &feita);
    // Only reached when the test did not kill us.
    registra({{"evento", "sobreviveu"}, {"mensagens", QJsonArray::fromStringList(g_r.mensagens)}});
}

void Dia::disco(TFormFatura *f)
{
    Venda v = planeja(1);
    v.pagamentos = {{"01", v.total()}};
    v.imprime = true;
    QJsonObject feita = paraJson(v);
    g_r.mensagens.clear();
    if (!registraItens(f, v))
        return;
    // On the payment screen the test fills the disk, then F3.
    bool passo1 = false;
    const bool pago = fecha(f, v, &feita, [&] {
        registra({{"evento", "aguardando"}, {"passo", 1}});
        passo1 = esperaArquivo(logPath + ".passo1", 120);
    });
    if (!passo1) {
        falha(QStringLiteral("o teste não deu o passo 1"));
        return;
    }
    const bool gravou = pago && ultimaVenda(m_caixa, &feita);
    feita.insert("evento", gravou ? "venda" : "naoGravada");
    feita.insert("mensagens", QJsonArray::fromStringList(g_r.mensagens));
    feita.insert("previas", g_r.previews);
    feita.insert("itensNaTela", int(f->Itens().size()));
    registra(feita);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Dia dia;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString k = args.at(i), v = args.at(i + 1);
        if (k == QLatin1String("--log"))
            dia.logPath = v;
        else if (k == QLatin1String("--modo"))
            dia.modo = v;
        else if (k == QLatin1String("--semente"))
            dia.semente = v.toInt();
        else if (k == QLatin1String("--vendas"))
            dia.vendas = v.toInt();
    }
    g_log.setFileName(dia.logPath);
    if (dia.logPath.isEmpty() || !g_log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCritical("terminal_e2e: --log FILE is required and must be writable");
        return 2;
    }
    ui::setScripted(true);
    mantemResponder();
    RegistraTelasCore();
    RegistraTelasVenda();
    // The customers' screens: the sale screen's delivery button opens one.
    RegistraTelasClientes();
    int codigo = 0;
    const int saida = IniciaPrograma(app, [&]() -> QWidget * {
        auto *principal = new TFormPrincipal(SessaoDoPrograma());
        if (!principal->CLear()) {
            delete principal;
            registra({{"evento", "semLogin"}, {"mensagens", QJsonArray::fromStringList(g_r.mensagens)}});
            return nullptr;
        }
        registra({{"evento", "login"}, {"ms", double(QDateTime::currentMSecsSinceEpoch())}});
        // The day starts once the window is up (after its own first showing).
        QTimer::singleShot(200, principal, [&dia, principal, &codigo] {
            codigo = dia.executa(principal);
            if (!g_r.inesperadas.isEmpty())
                codigo = codigo ? codigo : 7;
            EncerraPrograma(codigo);
            QCoreApplication::exit(codigo);
        });
        return principal;
    });
    registra({{"evento", "saida"}, {"codigo", saida}, {"mensagens", QJsonArray::fromStringList(g_r.mensagens)}});
    return saida != 0 ? saida : codigo;
}
