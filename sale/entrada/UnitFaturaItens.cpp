// Item entry on the sale screen: the code, quantity and price fields, the
// add step, the function keys of item entry, cancelling a line and the small
// panels these open. The rules live in EntradaCodigo (the code field) and
// AdicionaItem (the new line); this file wires them to the widgets.
#include "sale/entrada/UnitFatura.h"

#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "platform/db/DataSetModel.h"
#include "platform/regional/Regional.h"
#include "platform/regional/ValorDigitado.h"
#include "platform/ui/Campo.h"
#include "platform/ui/Campos.h"
#include "sale/entrada/AdicionaItem.h"
#include "sale/entrada/EntradaCodigo.h"
#include "ui_UnitFatura.h"
#include "core/nucleo/uMensagem.h"
#include "core/nucleo/Grades.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include <cmath>

namespace {


bool ehNumero(const QString &texto, double *valor = nullptr)
{
    bool ok = false;
    const double v = quantia::Numero(texto, &ok);
    if (valor)
        *valor = v;
    return ok;
}


// Keys that type something (or Enter, Backspace, Esc), as opposed to
// function and movement keys.
bool teclaDeCaractere(const QKeyEvent *tecla)
{
    return !tecla->text().isEmpty() || ui::TeclaEnter(tecla) || tecla->key() == Qt::Key_Backspace;
}

} // namespace

// --- Wiring -------------------------------------------------------------------------

void TFormFatura::ligaEntradaItens()
{
    ui->BitBtn2->hide();
    m_entrada = std::make_unique<EntradaCodigo>(Produto, m_nomes, m_perguntas);
    m_adiciona = std::make_unique<AdicionaItem>(Produto, m_controle.venda(), m_perguntas);

    CDSBusca.addField(QStringLiteral("CODIGO"), QMetaType::QString);
    CDSBusca.addField(QStringLiteral("NOME"), QMetaType::QString);
    CDSBusca.Open();
    m_modeloBusca = new db::DataSetModel(&CDSBusca, this);
    m_modeloBusca->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"));
    m_modeloBusca->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), Qt::AlignLeft | Qt::AlignVCenter, 458);
    ui->DBGrid4->setModel(m_modeloBusca);
    ui->DBGrid4->setColumnWidth(1, 458);
    connect(ui->DBGrid4, &QTableView::doubleClicked, this, &TFormFatura::DBGrid4DblClick);

    // The name search waits for a pause in the typing, so a scanner's burst of
    // digits costs one look-up; Enter and leaving the field run a waiting one.
    m_buscaTempo = new QTimer(this);
    m_buscaTempo->setSingleShot(true);
    m_buscaTempo->setInterval(120);
    connect(m_buscaTempo, &QTimer::timeout, this, &TFormFatura::executaBusca);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TFormFatura::Edit1Change);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (m_fechada)
            return;
        BuscaTimeTimer();
        // Leaving the unregistered-product panel for another field closes it.
        if (antes && ui->Panel11->isVisible() && ui->Panel11->isAncestorOf(antes) && agora
            && agora->window() == this && !ui->Panel11->isAncestorOf(agora)) {
            ui->Panel11->hide();
            if (agora != ui->Edit2)
                mudaFoco(ui->Edit2);
        }
    });

    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2),
                       static_cast<QWidget *>(ui->Edit3), static_cast<QWidget *>(ui->Edit5),
                       static_cast<QWidget *>(ui->Edit6), static_cast<QWidget *>(ui->Edit8),
                       static_cast<QWidget *>(ui->Edit9), static_cast<QWidget *>(ui->Edit16),
                       static_cast<QWidget *>(ui->DBGrid4)})
        w->installEventFilter(this);
    // The line's figures: a "." typed is the thousands separator, the
    // keypad's decimal key the comma.
    ui::Campo::de(ui->Edit2).valor(quantia::Tipo::Quantidade, QStringLiteral("Quantidade"));
    ui::Campo::de(ui->Edit3).valor(quantia::Tipo::Dinheiro, kCampoPreco);
    ui::Campo::de(ui->Edit6).valor(quantia::Tipo::Dinheiro, QStringLiteral("Valor de Venda"));
    ui::Campo::de(ui->Edit8).valor(quantia::Tipo::Percentual, QStringLiteral("Desconto %"));
    ui::Campo::de(ui->Edit9).valor(quantia::Tipo::Dinheiro, kCampoPreco);

    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormFatura::BitBtn2Click);
    connect(ui->SpeedButton59, &QToolButton::clicked, this, &TFormFatura::SpeedButton59Click);
    connect(ui->BitBtn9, &QPushButton::clicked, this, &TFormFatura::BitBtn9Click);
    connect(ui->SpeedButton78, &QToolButton::clicked, this, &TFormFatura::SpeedButton78Click);
    connect(ui->SpeedButton16, &QPushButton::clicked, this, &TFormFatura::SpeedButton16Click);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TFormFatura::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TFormFatura::BitBtn8Click);
    connect(ui->SpeedButton34, &QToolButton::clicked, this, &TFormFatura::SpeedButton34Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TFormFatura::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TFormFatura::BitBtn5Click);
}

void TFormFatura::desligaEntradaItens()
{
    if (m_buscaTempo)
        m_buscaTempo->stop();
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QWidget *w : {static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2),
                       static_cast<QWidget *>(ui->Edit3), static_cast<QWidget *>(ui->Edit5),
                       static_cast<QWidget *>(ui->Edit6), static_cast<QWidget *>(ui->Edit8),
                       static_cast<QWidget *>(ui->Edit9), static_cast<QWidget *>(ui->Edit16),
                       static_cast<QWidget *>(ui->DBGrid4)})
        w->removeEventFilter(this);
}

bool TFormFatura::teclaItens(int key)
{
    if (!m_entrada)
        return false;
    switch (key) {
    case Qt::Key_F4:
        ui->CheckBox2->setChecked(!ui->CheckBox2->isChecked());
        return true;
    case Qt::Key_F5:
        SpeedButton16Click();
        return true;
    case Qt::Key_F9:
        ui->CheckBox1->setChecked(!ui->CheckBox1->isChecked());
        return true;
    case Qt::Key_F10:
        SpeedButton59Click();
        return true;
    case Qt::Key_F12:
        SpeedButton34Click();
        return true;
    default:
        return false;
    }
}

bool TFormFatura::filtroItens(QObject *objeto, QEvent *event)
{
    if (m_fechada || !m_entrada)
        return false;
    const QEvent::Type tipo = event->type();
    // Focus that comes and goes with another window (a box, a picker) is not
    // the cashier moving between fields.
    if ((ui::EntradaReal(event) || ui::SaidaReal(event)) && !m_semEventosFoco) {
        auto *campo = qobject_cast<QWidget *>(objeto);
        if (tipo == QEvent::FocusIn)
            entraEm(campo);
        else
            saiDe(campo);
        return false;
    }
    // The code field takes a scanned code's characters as they come.
    if (objeto == ui->Edit1 && ui::DigitaDireto(ui->Edit1, event))
        return true;
    if (tipo != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->key() == Qt::Key_Escape && fechaPainelComEsc(objeto))
        return true;
    if (objeto == ui->Edit1)
        return Edit1KeyPress(tecla);
    if (objeto == ui->Edit2)
        return Edit2KeyPress(tecla);
    if (objeto == ui->Edit3)
        return Edit3KeyPress(tecla);
    if (objeto == ui->Edit5 && ui::TeclaEnter(tecla)) {
        mudaFoco(ui->Edit6);
        return true;
    }
    if (objeto == ui->Edit6) {
        if (ui::TeclaEnter(tecla)) {
            mudaFoco(ui->BitBtn4);
            return true;
        }
        return false;
    }
    if (objeto == ui->Edit8 && ui::TeclaEnter(tecla)) {
        BitBtn9Click();
        return true;
    }
    if (objeto == ui->Edit9 && ui::TeclaEnter(tecla)) {
        BitBtn5Click();
        return true;
    }
    if (objeto == ui->Edit16 && ui::TeclaEnter(tecla)) {
        mudaFoco(ui->BitBtn7);
        return true;
    }
    if (objeto == ui->DBGrid4 && ui::TeclaEnter(tecla)) {
        DBGrid4DblClick();
        return true;
    }
    return false;
}

void TFormFatura::saiDe(QWidget *campo)
{
    if (campo == ui->Edit1)
        Edit1Exit();
    else if (campo == ui->Edit2)
        Edit2Exit();
}

void TFormFatura::entraEm(QWidget *campo)
{
    if (campo == ui->Edit1)
        Edit1Enter();
    else if (campo == ui->Edit2)
        Edit2Enter();
}

void TFormFatura::mudaFoco(QWidget *destino)
{
    if (!destino || m_fechada)
        return;
    QWidget *antes = focusWidget();
    if (antes == destino)
        return;
    if (isActiveWindow()) {
        destino->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No focus events reach a window that is not active: run what they would.
    destino->setFocus(Qt::OtherFocusReason);
    if (antes)
        saiDe(antes);
    if (focusWidget() == destino)
        entraEm(destino);
}

void TFormFatura::focoSilencioso(QWidget *destino)
{
    m_semEventosFoco = true;
    destino->setFocus(Qt::OtherFocusReason);
    m_semEventosFoco = false;
}

void TFormFatura::aplicaDireitoPreco()
{
    // The operator's own lock: a supervisor signing for one operation does
    // not lift it.
    const bool livre = TemPermissao(MascaraOperador(), Direito::BloquearValorVenda) != QLatin1String("S");
    ui->Edit3->setEnabled(livre);
    ui->SpeedButton59->setEnabled(livre);
}

// --- The code field -----------------------------------------------------------------

void TFormFatura::Edit1Enter()
{
    ui->Panel14->hide();
    if (m_entrada)
        m_entrada->LimpaCelula();
    ui->CheckBox3->setChecked(false);
    double q = 0;
    if (!ehNumero(ui->Edit2->text(), &q) || q == 0)
        ui->Edit2->setText(QStringLiteral("1"));
}

void TFormFatura::Edit1Change()
{
    // An emptied code field has no list of names to offer.
    if (ui->Edit1->text().isEmpty())
        ui->Panel14->hide();
    m_buscaPendente = true;
    m_buscaTempo->start();
}

bool TFormFatura::fechaPainelComEsc(QObject *objeto)
{
    // The name-search list: back to the code field as typed.
    if (ui->Panel14->isVisible() && (objeto == ui->Edit1 || objeto == ui->DBGrid4)) {
        // The names found go with it, so nothing brings it back until the
        // cashier types again.
        m_buscaTempo->stop();
        m_buscaPendente = false;
        CDSBusca.EmptyTable();
        m_nomes.Close();
        ui->Panel14->hide();
        if (objeto != ui->Edit1)
            mudaFoco(ui->Edit1);
        return true;
    }
    // The price prompt: the line waits on the quantity field, not added.
    if (ui->Panel38->isVisible() && objeto == ui->Edit9) {
        ui->Panel38->hide();
        focoSilencioso(ui->Edit2);
        return true;
    }
    // The price lookup closes as its "Retornar" does.
    if (ui->Panel6->isVisible() && (objeto == ui->Edit7 || objeto == ui->DBGrid3)) {
        BitBtn6Click();
        return true;
    }
    return false;
}

void TFormFatura::concluiBusca()
{
    if (!m_buscaPendente)
        return;
    // A scanned barcode (or a whole code) is read by the entry itself.
    if (CodigoCompleto(ui->Edit1->text())) {
        m_buscaTempo->stop();
        m_buscaPendente = false;
        return;
    }
    executaBusca();
}

void TFormFatura::executaBusca()
{
    m_buscaTempo->stop();
    m_buscaPendente = false;
    if (m_fechada)
        return;
    switch (PesquisaNome(m_nomes, ui->Edit1->text())) {
    case BuscaNome::Lista: {
        db::Query &navegar = m_nomes;
        CDSBusca.EmptyTable();
        for (navegar.First(); !navegar.Eof(); navegar.Next()) {
            CDSBusca.Append();
            CDSBusca.FieldByName(QStringLiteral("CODIGO")).setAsString(navegar.FieldByName(QStringLiteral("CODIGO")).AsString());
            CDSBusca.FieldByName(QStringLiteral("NOME")).setAsString(navegar.FieldByName(QStringLiteral("NOME")).AsString());
            CDSBusca.Post();
        }
        CDSBusca.First();
        ui->DBGrid4->viewport()->update();
        break;
    }
    case BuscaNome::CodigoConhecido:
    case BuscaNome::SemResultado:
        CDSBusca.EmptyTable();
        ui->Panel14->hide();
        break;
    case BuscaNome::Nenhuma:
        break;
    }
    BuscaTimeTimer();
}

void TFormFatura::BuscaTimeTimer()
{
    if (m_sessao.Caixa() == 0 || m_fechada)
        return;
    QWidget *foco = focusWidget();
    if (foco != ui->Edit1 && foco != ui->DBGrid4) {
        ui->Panel14->hide();
        return;
    }
    if (ui->Edit1->text().size() > 2 && !CDSBusca.IsEmpty() && m_nomes.Active() && !m_nomes.IsEmpty()) {
        ui->Panel14->show();
        ui->Panel14->raise();
    }
}

bool TFormFatura::Edit1KeyPress(QKeyEvent *tecla)
{
    if (!ui::TeclaEnter(tecla))
        return false;
    concluiBusca();
    db::Query &navegar = m_nomes;
    if (navegar.Active() && !navegar.IsEmpty()) {
        ui->Panel14->show();
        ui->Panel14->raise();
        mudaFoco(ui->DBGrid4);
        if (ui->DBGrid4->model()->rowCount() > 0)
            ui->DBGrid4->setCurrentIndex(ui->DBGrid4->model()->index(0, 0));
        return true;
    }
    if (navegar.Active())
        ui->Panel14->hide();
    if (m_sessao.Caixa() == 0) {
        aviso(kMsgCaixaFechado);
        return true;
    }
    // Leaving the field reads the entry.
    mudaFoco(ui->Edit2);
    return true;
}

void TFormFatura::Edit1Exit()
{
    if (m_interpretando || m_fechada)
        return;
    concluiBusca();
    CamposItem campos{ui->Edit1->text(), ui->Edit2->text(), ui->Edit3->text(), ui->Label18->text()};
    OpcoesEntrada opcoes;
    opcoes.caixa = m_sessao.Caixa();
    opcoes.tabela = TabelaPreco();
    opcoes.vendaAutomatica = ui->CheckBox1->isChecked();
    opcoes.itens = &m_controle.venda().itens;
    m_interpretando = true;
    const ResultadoEntrada r = m_entrada->Interpreta(campos, opcoes);
    m_interpretando = false;
    if (m_fechada)
        return;
    ui->Edit1->setText(campos.codigo);
    ui->Edit2->setText(campos.quantidade);
    ui->Edit3->setText(campos.preco);
    ui->Label18->setText(campos.descricao);
    if (r.destino != DestinoEntrada::ListaNomes && m_nomes.Active() && m_nomes.IsEmpty())
        ui->Panel14->hide();
    switch (r.destino) {
    case DestinoEntrada::Fica:
        break;
    case DestinoEntrada::Codigo:
        mudaFoco(ui->Edit1);
        break;
    case DestinoEntrada::Quantidade:
        mudaFoco(ui->Edit2);
        break;
    case DestinoEntrada::Preco:
        mudaFoco(ui->Edit3->isEnabled() ? ui->Edit3 : ui->Edit2);
        break;
    case DestinoEntrada::ListaNomes:
        ui->Panel14->show();
        ui->Panel14->raise();
        break;
    case DestinoEntrada::NaoCadastrado:
        CentralizaPainel(this, ui->Panel11);
        ui->Panel11->show();
        ui->Panel11->raise();
        // Entering the panel starts a blank name at price 0.
        ui->Edit5->clear();
        ui->Edit6->setText(QStringLiteral("0"));
        mudaFoco(ui->Edit5);
        break;
    }
    if (r.adiciona)
        BitBtn2Click();
}

void TFormFatura::DBGrid4DblClick()
{
    const QModelIndex atual = ui->DBGrid4->currentIndex();
    if (atual.isValid()) {
        CDSBusca.setRecNo(atual.row() + 1);
        ui->Edit1->setText(CDSBusca.FieldByName(QStringLiteral("CODIGO")).AsString());
    } else {
        ui->Edit1->clear();
    }
    // The code is known: no search for it, and no list until the next one.
    m_buscaTempo->stop();
    m_buscaPendente = false;
    mudaFoco(ui->Edit1);
    ui->Panel14->hide();
    m_nomes.Close();
    CDSBusca.EmptyTable();
}

void TFormFatura::SpeedButton34Click()
{
    ui->Edit1->clear();
    const QString escolhido = EscolheCodigo(QStringLiteral("TFormLcPro"));
    if (m_sessao.Caixa() == 0) {
        aviso(kMsgCaixaFechado);
        return;
    }
    if (escolhido.isEmpty())
        return;
    mudaFoco(ui->Edit1);
    ui->Edit1->setText(escolhido);
    mudaFoco(ui->Edit2);
}

// --- Adding the line ----------------------------------------------------------------

void TFormFatura::BitBtn2Click()
{
    if (!m_adiciona)
        return;
    ItemDigitado item;
    item.codigo = ui->Edit1->text();
    item.quantidade = ui->Edit2->text();
    item.preco = ui->Edit3->text();
    item.vendedor = VendedorItens();
    item.descricao = ui->Label18->text();
    item.tabela = TabelaPreco();
    if (m_entrada && m_entrada->Celula()) {
        item.temCelula = true;
        item.gcol = m_entrada->Celula()->gcol;
        item.grow = m_entrada->Celula()->grow;
    }
    if (m_entrada)
        item.ordemFaturadaEm = m_entrada->OrdemFaturadaEm(item.codigo);
    const ResultadoAdicao r = m_adiciona->Executa(item, Cupom);
    ui->Edit2->setText(item.quantidade);
    setVendedorItens(item.vendedor);
    if (r == ResultadoAdicao::PedePreco) {
        ui->Edit9->clear();
        CentralizaPainel(this, ui->Panel38);
        ui->Panel38->show();
        ui->Panel38->raise();
        mudaFoco(ui->Edit9);
        return;
    }
    ui->cxPageControl1->setCurrentIndex(0);
    switch (r) {
    case ResultadoAdicao::VoltaCodigo:
        mudaFoco(ui->Edit1);
        return;
    case ResultadoAdicao::VoltaQuantidade:
        mudaFoco(ui->Edit2);
        return;
    case ResultadoAdicao::VoltaPreco:
        mudaFoco(ui->Edit3->isEnabled() ? ui->Edit3 : ui->Edit2);
        return;
    case ResultadoAdicao::SemEstoque:
    case ResultadoAdicao::PedePreco:
        return;
    case ResultadoAdicao::Adicionada:
        break;
    }
    AtualizaTotais();
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui->Edit3->clear();
    mudaFoco(ui->Edit1);
}

void TFormFatura::BitBtn5Click()
{
    double valor = 0;
    // A figure no price reaches, or below 0, is refused by name with the
    // prompt kept; no number at all is no price, and is asked again.
    QString recusa;
    if (quantia::Classifica(ui->Edit9->text(), &valor) != quantia::Leitura::NaoNumero
        && !quantia::LeTipo(quantia::Tipo::Dinheiro, kCampoPreco, ui->Edit9->text(), &valor, &recusa)) {
        aviso(recusa);
        mudaFoco(ui->Edit9);
        return;
    }
    ui->Edit9->setText(ehNumero(ui->Edit9->text(), &valor) ? regional::formatFloat(u"0.00", valor)
                                                           : QStringLiteral("0"));
    ui->Edit3->setText(ui->Edit9->text());
    // Back where the cashier was before the prompt, without running that
    // field's entry again.
    focoSilencioso(ui->Edit2);
    ui->Panel38->hide();
    BitBtn2Click();
}

void TFormFatura::BitBtn4Click()
{
    ui->Edit3->setText(ui->Edit6->text());
    ui->Label18->setText(ui->Edit5->text());
    mudaFoco(ui->Edit2);
    ui->Panel11->hide();
    update();
}

// --- Quantity and price fields ------------------------------------------------------

void TFormFatura::Edit2Enter()
{
    // The weight of a product sold by weight comes from the scale: the
    // quantity starts at 0.
    if (!ehNumero(ui->Edit3->text()))
        ui->Edit3->setText(QStringLiteral("0"));
    const QString codigo = ui->Edit1->text().trimmed();
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        const bool peso = Produto.Lido() && Produto.Lido()->balanca == QLatin1String("S");
        ui->CheckBox3->setChecked(peso);
        // A quantity typed with the code ("2,5*17") stays; a reading of the
        // scale still replaces it.
        if (peso && !(m_entrada && m_entrada->QuantidadeDigitada()))
            ui->Edit2->setText(QStringLiteral("0"));
    }
    if (Timer3)
        Timer3->start();
}

bool TFormFatura::Edit2KeyPress(QKeyEvent *tecla)
{
    // 1. A return is added by any key.
    if (ui->Edit1->text().trimmed().startsWith(QLatin1String("DEV#"))) {
        if (!teclaDeCaractere(tecla))
            return false;
        BitBtn2Click();
        return true;
    }
    if (ui::TeclaEnter(tecla)) {
        // 2. A product sold by weight has its price confirmed.
        if (!ui->Edit1->text().trimmed().isEmpty() && Produto.Lido() && Produto.Lido()->balanca == QLatin1String("S")
            && ui->Edit3->isEnabled()) {
            mudaFoco(ui->Edit3);
            return true;
        }
        // 3. "V": to the price.
        if (ui->Edit2->text().trimmed().toUpper() == QLatin1String("V")) {
            if (ui->Edit3->isEnabled()) {
                mudaFoco(ui->Edit3);
            } else {
                // Sold as one, as leaving the field would make it.
                ui->Edit2->setText(QStringLiteral("1"));
                BitBtn2Click();
            }
            return true;
        }
        // 4. With automatic sale a code that was read has been sold; one that
        // still waits in the field (a kit, a product typed in the panel of an
        // unregistered one) is sold now.
        if (ui->CheckBox1->isChecked() && ui->Edit1->text().trimmed().isEmpty())
            mudaFoco(ui->Edit1);
        else if (ui->Edit1->text().trimmed().isEmpty())
            mudaFoco(ui->Edit1);
        else if (ui->CheckBox2->isChecked() && ui->Edit3->isEnabled())
            mudaFoco(ui->Edit3);
        else
            BitBtn2Click();
        return true;
    }
    return false;
}

void TFormFatura::Edit2Exit()
{
    // The scale is read only while the cursor is here.
    ParaLeituraBalanca();
    double q = 0;
    if (!ehNumero(ui->Edit2->text(), &q)) {
        // "V" (to the price) and an empty field are no quantity typed; any
        // other text is said before it becomes 1.
        const QString digitado = ui->Edit2->text().trimmed();
        if (!digitado.isEmpty() && digitado.toUpper() != QLatin1String("V"))
            aviso(kMsgSaidaIncorreta + quantia::NaMensagem(ui->Edit2->text()));
        ui->Edit2->setText(QStringLiteral("1"));
        q = 1;
    }
    if (std::nearbyint(q) > 99999) {
        aviso(kMsgSaidaIncorreta + quantia::NaMensagem(ui->Edit2->text()));
        ui->Edit2->setText(QStringLiteral("1"));
        return;
    }
    // Sold by the box: whole boxes. Only for the product being entered; once
    // its line is added the field belongs to the next one.
    if (!ui->Edit1->text().trimmed().isEmpty()) {
        if (const std::optional<VendaPorCaixa> v = VendaPorCaixaDoProduto(Produto.Lido(), q)) {
            MostraMensagem(kAtencao, v->mensagem, QStringLiteral("1"), QString());
            ui->Edit2->setText(v->quantidade);
        }
    }
    if (ui->Edit2->text() == QLatin1String("0"))
        return;
    if (!ehNumero(ui->Edit2->text()))
        ui->Edit2->setText(QStringLiteral("1"));
    if (!ehNumero(ui->Edit3->text()))
        ui->Edit3->setText(QStringLiteral("0"));
}

bool TFormFatura::Edit3KeyPress(QKeyEvent *tecla)
{
    if (ui::TeclaEnter(tecla)) {
        BitBtn2Click();
        return true;
    }
    return false;
}

// --- Percent off the price (F10) ----------------------------------------------------

void TFormFatura::SpeedButton59Click()
{
    if (!ui->Edit3->isEnabled())
        return;
    CentralizaPainel(this, ui->Panel36);
    ui->Panel36->show();
    ui->Panel36->raise();
    ui->Label26->setText(QStringLiteral("Valor R$ ") + ui->Edit3->text());
    mudaFoco(ui->Edit8);
}

void TFormFatura::BitBtn9Click()
{
    mudaFoco(ui->Edit3);
    ui->Panel36->hide();
    double percentual = 0, preco = 0;
    if (!ehNumero(ui->Edit8->text(), &percentual) || !ehNumero(ui->Edit3->text(), &preco))
        return;
    ui->Edit3->setText(regional::formatFloat(u"0.00", preco * (1 - percentual / 100)));
}

void TFormFatura::SpeedButton78Click()
{
    mudaFoco(ui->Edit3);
    ui->Panel36->hide();
}

// --- Cancelling a line (F5) ---------------------------------------------------------

void TFormFatura::SpeedButton16Click()
{
    {
        const Autorizacao autorizacao = Autorizacao::PedeDireito(Direito::CancelarItem);
        if (!autorizacao.Concedida()) {
            aviso(QStringLiteral("Não autorizado"));
            return;
        }
    }
    // The entry under way is dropped, not read.
    ui->Edit1->clear();
    ui->Edit2->clear();
    ui->Edit3->clear();
    m_buscaTempo->stop();
    m_buscaPendente = false;
    ui->Panel4->show();
    ui->Panel4->raise();
    ui->Edit16->clear();
    focoSilencioso(ui->Edit16);
    ui->Edit2->setEnabled(false);
    ui->Edit4->setEnabled(false);
}

void TFormFatura::BitBtn7Click()
{
    // A line number that is no whole number names no line (there is no 0).
    bool ok = false;
    int linha = regional::toInt(ui->Edit16->text().trimmed(), &ok);
    if (!ok) {
        ui->Edit16->setText(QStringLiteral("0"));
        linha = 0;
    }
    ui->Edit1->setEnabled(true);
    ui->Edit2->setEnabled(true);
    ui->Edit4->setEnabled(true);
    aplicaDireitoPreco();
    focoSilencioso(ui->Edit1);
    ui->Panel4->hide();
    if (m_controle.venda().Linha(linha)) {
        // The receipt settings as the file says now (mode as written).
        Cupom = ConfigCupom::Atual();
        if (Cupom.existe)
            Cupom.ModoCupom = Cupom.linha(8).trimmed();
        m_controle.venda().CancelaLinha(linha);
    }
    AtualizaTotais();
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui->Edit3->clear();
    Edit1Enter();
    update();
}

void TFormFatura::BitBtn8Click()
{
    ui->Edit1->setEnabled(true);
    ui->Edit2->setEnabled(true);
    ui->Edit4->setEnabled(true);
    aplicaDireitoPreco();
    focoSilencioso(ui->Edit1);
    ui->Panel4->hide();
    AtualizaTotais();
    ui->Edit1->clear();
    ui->Edit2->setText(QStringLiteral("1"));
    ui->Edit3->clear();
    Edit1Enter();
}
