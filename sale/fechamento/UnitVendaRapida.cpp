#include "sale/fechamento/UnitVendaRapida.h"
#include "core/nucleo/Empresa.h"

#include "core/impressao/ConfigCupom.h"
#include "core/admin/ImagemLoja.h"
#include "core/nucleo/Dinheiro.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/InteracaoTela.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/admin/UnitImgPix.h"
#include "core/admin/UnitMenComanda.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "platform/ui/Modal.h"
#include "sale/fechamento/ConcluiVenda.h"
#include "sale/fechamento/CupomVenda.h"
#include "sale/fechamento/ImprimeCupom.h"
#include "sale/modelo/CadastrosVenda.h"
#include "sale/modelo/VendaAtual.h"
#include "ui_UnitVendaRapida.h"
#include "core/nucleo/uMensagem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace {


QString duas(double v)
{
    return regional::formatFloat(u"0.00", v);
}

bool ehNumero(const QString &t)
{
    bool ok = false;
    quantia::Numero(t.trimmed(), &ok);
    return ok;
}

// The payment screen's labels of the difference.
QString rotuloDiferenca(bool falta)
{
    return falta ? QStringLiteral("   FALTA") : QStringLiteral("   TROCO");
}

} // namespace

// --- The screen -----------------------------------------------------------------------

TFormVenRapida::TFormVenRapida(const Sessao &sessao, VendaAtual *venda, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormVenRapida), m_sessao(sessao), m_con(sessao.Principal()), m_venda(venda)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image2->setPixmap(figuraCabecalho(ui->Panel1->width(), 41));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label6->setFont(titulo);
    ui->Label6->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    ui->Label6->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->SpeedButton4->setFont(titulo);
    ui->SpeedButton4->setStyleSheet(QStringLiteral("color: navy; border: none;"));
    QFont valor(QStringLiteral("Arial"));
    valor.setPixelSize(28);
    valor.setBold(true);
    for (QLabel *l : {ui->Label4, ui->Label5})
        l->setFont(valor);
    QFont campo(QStringLiteral("Arial"));
    campo.setPixelSize(16);
    campo.setBold(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->Label7, ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit12, ui->Edit13, ui->Edit14,
             ui->Edit15, ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->BitBtn1})
        w->setFont(campo);
    QFont painel(QStringLiteral("Arial"));
    painel.setPixelSize(13);
    painel.setBold(true);
    for (QLabel *l : {ui->Panel2, ui->Panel4, ui->Panel5, ui->Panel6, ui->Panel7, ui->Panel8, ui->Label8, ui->Label9,
                      ui->Label10, ui->Label11, ui->Label12})
        l->setFont(painel);
    ui->Image1->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit24), static_cast<QWidget *>(ui->Label3),
                       static_cast<QWidget *>(ui->MaskEdit1), static_cast<QWidget *>(ui->MaskEdit2),
                       static_cast<QWidget *>(ui->soma)})
        w->hide();
    ui::Maiusculas(ui->Edit13);

    // Values when shown; the opener gives the amount and sets Edit24 and Label3 afterwards.
    for (QLineEdit *e : {ui->Edit15, ui->Edit14, ui->Edit1, ui->Edit12, ui->Edit3, ui->Edit4, ui->Edit5})
        e->setText(QStringLiteral("0"));
    ui->Label7->setText(QStringLiteral("0,00"));
    ui->Panel4->setText(QStringLiteral("   Troco"));
    ui->Label5->setText(QStringLiteral("0,00"));
    ui->Label3->setText(QStringLiteral("0"));
    ui->Edit1->setEnabled(false);
    ui->Edit12->setEnabled(false);
    // Enter confirms nothing by itself.
    ui::SemBotaoPadrao(this);

    connect(ui->soma, &QPushButton::clicked, this, &TFormVenRapida::somaClick);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormVenRapida::BitBtn1Click);
    connect(ui->SpeedButton4, &QToolButton::clicked, this, &TFormVenRapida::SpeedButton4Click);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFormVenRapida::SpeedButton1Click);
    connect(ui->Edit15, &QLineEdit::returnPressed, ui->Edit14, qOverload<>(&QWidget::setFocus));
    connect(ui->Edit12, &QLineEdit::returnPressed, ui->BitBtn1, qOverload<>(&QWidget::setFocus));
    // Enter in an amount works the change out and moves on, as Tab does.
    for (QLineEdit *v : valores())
        connect(v, &QLineEdit::returnPressed, this, [this] {
            somaClick();
            focusNextChild();
        });
    for (QComboBox *c : {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4})
        connect(c, &QComboBox::currentIndexChanged, this, &TFormVenRapida::habilitaLinhas);
    // The screen sees every key first (a combo box would take F4 for itself).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The amount fields recalculate when they are left; another window coming
    // up (a message, the signature) is not leaving a field.
    const auto aberta = [this](void (TFormVenRapida::*acao)()) {
        return [this, acao] {
            if (!m_fechada && isVisible())
                (this->*acao)();
        };
    };
    for (QLineEdit *v : valores())
        ui::Campo::de(v).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor")).aoSair(aberta(&TFormVenRapida::somaClick));
    ui::Campo::de(ui->Edit15).valor(quantia::Tipo::Percentual, QStringLiteral("Taxa adicional %"));
    ui::Campo::de(ui->Edit14).valor(quantia::Tipo::Dinheiro, QStringLiteral("Taxa adicional"));
    ui::Campo::de(ui->Edit1).valor(quantia::Tipo::Percentual, QStringLiteral("Desconto %"));
    ui::Campo::de(ui->Edit12).valor(quantia::Tipo::Dinheiro, QStringLiteral("Desconto"));
    ui::Campo::de(ui->Edit15).aoSair(aberta(&TFormVenRapida::Edit15Exit));
    ui::Campo::de(ui->Edit14).aoSair(aberta(&TFormVenRapida::Edit14Exit));
    ui::Campo::de(ui->Edit1).aoSair(aberta(&TFormVenRapida::Edit1Exit));
    ui::Campo::de(ui->Edit12).aoSair(aberta(&TFormVenRapida::Edit12Exit));
}

void TFormVenRapida::setValorVenda(double valor)
{
    m_valorVenda = std::round(valor * 100) / 100;
    ui->Label4->setText(duas(m_valorVenda));
}

void TFormVenRapida::setCliente(const QString &codigo, const std::optional<double> &credito)
{
    m_cliente = codigo;
    m_credito = credito;
    ui->Edit24->setText(codigo);
    ui->Label3->setText(TextoCredito(credito));
}

TFormVenRapida::~TFormVenRapida()
{
    m_fechada = true;
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
    delete ui;
}

QList<QLineEdit *> TFormVenRapida::valores() const
{
    return {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5};
}

void TFormVenRapida::habilitaLinhas()
{
    // A line without a payment type takes no amount: its receivable would
    // have no type to be filed under.
    const QList<QComboBox *> tipos{ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4};
    for (int i = 0; i < 4; ++i)
        valores().at(i)->setEnabled(tipos.at(i)->currentIndex() >= 0);
}

void TFormVenRapida::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormVenRapida::FormShow()
{
    // 1.
    ui->Edit12->setEnabled(false);
    ui->Image1->setPixmap(ImagemAjustada(ImagemPix.caminho(), ui->Image1->size()));
    // 2.
    if (m_venda)
        m_venda->setTeclasAtivas(false);
    // 3, 4. The subtotal under the sale's amount is the amount and its fee
    // from the start, not only once a field is left.
    ui->Edit2->setText(duas(m_valorVenda));
    mostraSubtotal();
    QList<QComboBox *> tipos{ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4};
    for (QComboBox *c : tipos) {
        const QSignalBlocker b(c);
        c->clear();
    }
    int escolhido = -1;
    m_formas.clear();
    if (FormasPagamento(m_con, &m_formas, nullptr)) {
        // 5.
        for (const FormaPagamento &f : std::as_const(m_formas)) {
            const int cd = f.cd;
            const QString texto = TextoTipoPagamento(cd, f.bx, f.nome);
            for (QComboBox *c : tipos) {
                const QSignalBlocker b(c);
                c->addItem(texto);
            }
            // "01" (a quote's terms) and "1" (typed) name the same type.
            bool ok = false;
            const int daVenda = m_venda ? regional::toInt(m_venda->fpagto().trimmed(), &ok) : 0;
            if (ok && daVenda == cd)
                escolhido = ui->ComboBox1->count() - 1;
        }
    }
    // 5, 6. A list shorter than the line leaves its box without a selection.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker b(tipos[i]);
        const int indice = i == 0 ? escolhido : i;
        tipos[i]->setCurrentIndex(indice < tipos[i]->count() ? indice : -1);
    }
    habilitaLinhas();
    // 7.
    ui->Edit2->setFocus();
}

EntradaPagamento TFormVenRapida::entrada() const
{
    EntradaPagamento e;
    e.valorVenda = m_valorVenda;
    e.taxa = ui->Edit14->text();
    e.desconto = ui->Edit12->text();
    for (QLineEdit *v : valores())
        e.pagos << v->text();
    return e;
}

CalculoPagamento TFormVenRapida::recalcula()
{
    m_calculo = CalculaPagamento(entrada());
    const CalculoPagamento &c = m_calculo;
    ui->Edit14->setText(duas(c.taxa));
    ui->Label7->setText(duas(c.subtotal));
    for (int i = 0; i < 4; ++i)
        valores().at(i)->setText(duas(c.pagos.at(i)));
    ui->Edit12->setText(duas(c.desconto));
    ui->Panel4->setText(rotuloDiferenca(c.falta));
    ui->Label5->setText(duas(c.diferenca));
    return c;
}

void TFormVenRapida::somaClick()
{
    recalcula();
}

// The percentage typed in `campo`, read as its field's kind reads it (an
// empty field is 0). One that is no percentage is said by the field's name
// and kept as typed, the cursor back in it: false.
bool TFormVenRapida::lePercentual(QLineEdit *campo, double *percentual)
{
    QString erro;
    bool vazio = false;
    if (ui::Campo::de(campo).le(percentual, &erro, &vazio))
        return true;
    MostraMensagem(kAtencao, erro, QStringLiteral("1"), QString());
    // Once the focus change that left it is over.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
    return false;
}

void TFormVenRapida::Edit15Exit()
{
    double percentual = 0;
    if (!lePercentual(ui->Edit15, &percentual))
        return;
    ui->Edit14->setText(duas(m_valorVenda * percentual / 100));
    somaClick();
}

void TFormVenRapida::Edit14Exit()
{
    // A new fee puts the whole subtotal back on the first line.
    ui->Edit2->setText(duas(CalculaPagamento(entrada()).subtotal));
    somaClick();
}

void TFormVenRapida::mostraSubtotal()
{
    ui->Label7->setText(duas(CalculaPagamento(entrada()).subtotal));
}

void TFormVenRapida::Edit1Exit()
{
    double percentual = 0;
    if (!lePercentual(ui->Edit1, &percentual))
        return;
    ui->Edit12->setText(duas(m_valorVenda * percentual / 100));
    ui->Edit12->setFocus();
}

void TFormVenRapida::Edit12Exit()
{
    ui->Edit1->setEnabled(false);
    ui->Edit12->setEnabled(false);
    somaClick();
}

bool TFormVenRapida::FormKeyDown(int key)
{
    if (!KeyPreview)
        return false;
    switch (key) {
    case Qt::Key_F2:
        if (m_calculo.falta)
            if (auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget()); campo && campo->window() == this)
                campo->setText(duas(m_calculo.diferenca));
        return true;
    case Qt::Key_F3:
        ui->BitBtn1->click();
        return true;
    case Qt::Key_F4:
    case Qt::Key_F5: {
        // The payment of a sale that may be written stays as it was sent.
        if (!m_habilitados.isEmpty())
            return true;
        // A discount needs the signature of someone who may open and close
        // the cash, for this discount only.
        const Autorizacao autorizacao = Autorizacao::PedeDireito(Direito::AbrirFecharCaixa);
        if (!autorizacao.Concedida()) {
            ui->Edit2->setFocus();
            return true;
        }
        ui->Edit12->setEnabled(true);
        ui->Edit12->clear();
        if (key == Qt::Key_F4) {
            ui->Edit12->setFocus();
        } else {
            ui->Edit1->setEnabled(true);
            ui->Edit1->clear();
            ui->Edit1->setFocus();
        }
        return true;
    }
    case Qt::Key_Escape:
        SpeedButton4Click();
        return true;
    default:
        return false;
    }
}

bool TFormVenRapida::eventFilter(QObject *objeto, QEvent *event)
{
    if (m_fechada)
        return QDialog::eventFilter(objeto, event);
    if (event->type() == QEvent::KeyPress) {
        // A key typed in an open drop-down is the list's: Esc closes the
        // list, not the screen.
        if (auto *w = qobject_cast<QWidget *>(objeto); w && w->window() != this)
            return QDialog::eventFilter(objeto, event);
        if (FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(objeto, event);
}

void TFormVenRapida::SpeedButton1Click()
{
    auto *pix = new TFormImgPix(this);
    ui::showModal(pix);
    delete pix;
    ui->Image1->setPixmap(ImagemAjustada(ImagemPix.caminho(), ui->Image1->size()));
}

void TFormVenRapida::SpeedButton4Click()
{
    if (m_venda && m_venda->Dados().tentativa.gravacao.Incerta()
        && MostraMensagem(kAtencao, kMsgSairVendaIncerta, QStringLiteral("3"), QStringLiteral("1")) != QLatin1String("S"))
        return;
    m_vendeu = false;
    done(QDialog::Rejected);
}

void TFormVenRapida::reject()
{
    SpeedButton4Click();
}

void TFormVenRapida::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

void TFormVenRapida::FormClose()
{
    if (m_venda)
        m_venda->setTeclasAtivas(true);
}

QList<PagamentoVenda> TFormVenRapida::pagamentos(const CalculoPagamento &c) const
{
    const QList<QComboBox *> tipos{ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4};
    QList<PagamentoVenda> l;
    for (int i = 0; i < 4; ++i)
        l << PagamentoVenda{tipos[i]->currentText().trimmed(), c.pagos.at(i)};
    return l;
}

bool TFormVenRapida::naConta(int linha) const
{
    const QList<QComboBox *> tipos{ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4};
    const int indice = tipos.at(linha)->currentIndex();
    return indice >= 0 && indice < m_formas.size() && m_formas.at(indice).bx.left(1) == QLatin1String("N");
}

void TFormVenRapida::trava(bool travada)
{
    KeyPreview = !travada;
    ui->BitBtn1->setEnabled(!travada);
}

void TFormVenRapida::congela(bool congelada)
{
    if (congelada == !m_habilitados.isEmpty())
        return;
    const std::initializer_list<QWidget *> campos{ui->Edit1,     ui->Edit2,     ui->Edit3,     ui->Edit4,
                                                  ui->Edit5,     ui->Edit12,    ui->Edit13,    ui->Edit14,
                                                  ui->Edit15,    ui->ComboBox1, ui->ComboBox2, ui->ComboBox3,
                                                  ui->ComboBox4};
    for (QWidget *w : campos) {
        if (congelada) {
            m_habilitados.insert(w, w->isEnabled());
            w->setEnabled(false);
        } else {
            w->setEnabled(m_habilitados.value(w, true));
        }
    }
    if (!congelada)
        m_habilitados.clear();
    else
        ui->BitBtn1->setFocus();
}

void TFormVenRapida::BitBtn1Click()
{
    if (!m_venda)
        return;
    // The name of the customer its opener gave, as the registry has it
    // (none when the code is no number): the name the sale is written with.
    QString nome;
    if (ehNumero(m_cliente)) {
        // A database that does not answer has shown its error once already;
        // the sale stays on screen for the next try.
        Cadastro cliente;
        if (BuscaCliente(m_con, m_cliente, &cliente, nullptr) == ResultadoBusca::Erro)
            return;
        nome = cliente.nome;
    }
    m_venda->setNomeCliente(nome);
    // The figures as typed: an amount confirmed with F3 without leaving its
    // field must not be checked against the change worked out before it.
    const CalculoPagamento c = recalcula();
    QList<LinhaConferida> linhas;
    for (int i = 0; i < 4; ++i)
        linhas << LinhaConferida{naConta(i), c.pagos.at(i)};
    const QString recusa = ConferePagamento(c, linhas, m_credito);
    if (!recusa.isEmpty()) {
        MostraMensagem(kAtencao, recusa, QStringLiteral("1"), QString());
        return;
    }
    confirma(c);
}

void TFormVenRapida::confirma(const CalculoPagamento &c)
{
    // The sale as its opener handed it, to the customer the opener gave (the
    // sale's, or a delivery order's) with the name BitBtn1Click confirmed.
    Venda venda = m_venda->Dados();
    venda.cliente = m_cliente;
    const QList<PagamentoVenda> digitados = pagamentos(c);
    PassosConclusao passos;
    FechamentoVista f;
    // 2, 3.
    passos.antesDoNumero = [&] {
        trava(true);
        f.momento = regional::Clock::now();
        ui->MaskEdit1->setText(regional::dateToStr(f.Emissao()));
        ui->MaskEdit2->setText(regional::dateToStr(f.Vencimento()));
    };
    // 5, 6: what this screen adds to the sale.
    passos.grava = [&](const NumeroVenda &numero, QString *erro) {
        f.caixa = m_sessao.Caixa();
        f.terminal = m_sessao.Terminal();
        f.valor = m_valorVenda;
        f.desconto = c.desconto;
        f.taxa = c.taxa;
        f.pagamentos = digitados;
        // The change is given out of the first line.
        f.pagamentos[0].valor = (Centavos::De(c.pagos.at(0)) - Centavos::De(c.Troco())).Reais();
        f.entrega = m_entrega;
        return GravaVendaVista(m_con, venda, f, numero, erro);
    };
    // The sale stays on the screen, whole, for another try.
    passos.falhou = [&] { trava(false); };
    // The tries belong to the sale: a sale left here with its outcome
    // unknown and closed again later, here or with F11, is looked up first.
    TentativaVenda &tentativa = m_venda->Dados().tentativa;
    passos.tentativa = &tentativa;
    // Frozen: this screen sent the try whose outcome was unknown.
    const bool enviouAntes = !m_habilitados.isEmpty();
    // 1-6: the pre-sale document, the number, the sale.
    const bool concluida =
        ConcluiVenda(m_con, m_exporta, InteracaoPadrao(), digitados, venda, m_sessao.Caixa(), passos, m_numero);
    congela(!concluida && tentativa.gravacao.Incerta());
    if (!concluida)
        return;
    // 7. The receipt, once the sale is safely written; a sale found written
    // by a try of another closing screen has no payment here to print.
    if (!tentativa.gravacao.JaGravada() || enviouAntes)
        ImprimeViasCupom(m_venda, [&]() { return compoeCupom(venda, m_numero, c); });
    // 14.
    m_vendeu = true;
    m_venda->VendaConcluida();
    done(QDialog::Accepted);
}

QStringList TFormVenRapida::compoeCupom(const Venda &venda, const NumeroVenda &numero, const CalculoPagamento &c)
{
    DadosCupom d;
    d.empresa = {NomeEmpresa, EnderecoEmpresa, CidadeEmpresa, EstadoEmpresa, CnpjEmpresa, QString()};
    DadosEmpresa empresa;
    LeEmpresa(m_con, &empresa);
    d.empresa.telefone = empresa.telefone;
    // The customer as the sale's rows name it.
    d.cliente = LeClienteCupom(m_con, DadosDaVenda(venda, {}).cliente);
    const ConfigCupom cupom = ConfigCupom::Le();
    d.imprimeCliente = cupom.ImprimeCliente == QLatin1String("S");
    d.avanco = cupom.AvancoPapel;
    d.terminal = m_sessao.Terminal();
    d.referencia = numero.Referencia(QStringLiteral("#00000"));
    d.momento = regional::Clock::now();
    d.observacao = ui->Edit13->text();
    d.vendedor = m_venda ? m_venda->NomeVendedor() : QString();
    d.itens = venda.itens;
    d.ordens = LeOrdensDoCupom(m_con, venda.itens);
    d.desconto = c.desconto;
    d.taxa = c.taxa;
    const QList<QComboBox *> tipos{ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4};
    for (int i = 0; i < 4; ++i)
        d.pagamentos << PagamentoVenda{tipos[i]->currentText(), c.pagos.at(i)};
    d.troco = c.Troco();
    d.operador = m_sessao.Operador();
    d.rodape = RodapeCupom();
    return TextoCupomVenda(d);
}
