/*
 * Runs the main window: the ribbon of commands, the login, the background picture, and the checks
 * between a click and its screen. montaRibbon fills one table, m_itens, and both the ribbon
 * buttons and ClicaItem send its rows to executa, which tests the right and then opens the screen
 * or runs the command. CLear has to log an operator in before the window is shown, because the
 * first showEvent queues FormShow, which closes the window when there is none. The terminal number
 * passes from terminal.ini through CodTerminal to the session.
 */
#include "core/nucleo/UnitPrincipal.h"

#include "core/nucleo/IconesMenu.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitBiblioteca.h"
#include "core/nucleo/uMensagem.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/regional/Regional.h"
#include "platform/ui/Arquivos.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ribbon.h"
#include "ui_UnitPrincipal.h"
#include "core/nucleo/uMensInput.h"

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

namespace {
// The first line of this file holds the path of the background picture. AlteraImagem writes it and
// carregaFundo reads it at the next start. The path is stored unmapped, because carregaFundo
// passes what it reads through files::mapPath.
const QString kTempLogoIni = QStringLiteral("c:\\kestrum\\tamsa\\templogo.ini");
const QString kTempLogoJpg = QStringLiteral("c:\\kestrum\\tamsa\\imagens\\TempLogo.jpg");

const QString kAvisoOrdemServico = QStringLiteral(
    "Para fazer o faturamento da ordem de serviço  \r\nva no modulo de venda, e faça assim... \r\n(veja no botão ( ? ) "
    "na tela de venda tem essa explicação)\r\nno codigo do produto digite\r\n \\1   ( barra + o numero do orçamento)\r\n "
    "que o programa traz o orçamento para tela de venda\r\n e processa o seu faturamento");
const QString kAvisoBackup = QStringLiteral(
    "Utilize o Aplicativo instalado\r\njunto com o programa\r\npara fazer o Backup e restauração\r\nda base de dados");

// The colour tints the icons of a tab's items. The keys must match the tab names used in
// montaRibbon letter for letter, accents included; a name not listed gets the same blue as
// "Venda".
QColor corDaAba(const QString &aba)
{
    static const QHash<QString, QColor> cores = {
        {QStringLiteral("Venda"), QColor(43, 87, 154)},        {QStringLiteral("Ord de Serviço"), QColor(0, 128, 128)},
        {QStringLiteral("Relatórios"), QColor(112, 48, 160)},  {QStringLiteral("Funcionarios"), QColor(84, 130, 53)},
        {QStringLiteral("Cadastros"), QColor(197, 90, 17)},    {QStringLiteral("Estoque"), QColor(31, 78, 121)},
        {QStringLiteral("C. Pagar"), QColor(192, 0, 0)},       {QStringLiteral("C. Receber"), QColor(0, 112, 192)},
        {QStringLiteral("Configuração"), QColor(89, 89, 89)}};
    return cores.value(aba, QColor(43, 87, 154));
}
} // namespace

// One row of the ribbon. aba and grupo place it, and a non-empty menu puts it in a drop-down
// instead of giving it a button of its own. When comando is set, executa runs it and does not open
// tela itself, but a tela given as well still decides in montaRibbon whether the row is offered.
// bit counts only for the tests that check a right by number: Bit, BitAvisoSimples and DialogoBit.
struct TFormPrincipal::Item {
    QString aba, grupo, menu, legenda, tela;
    Teste teste = Teste::Nenhum;
    int bit = 0;
    std::function<void()> comando; // a command of the window instead of a screen
};

// No operator is known yet at this point, so the ribbon is built alike for everyone and rights are
// tested at each click, in executa. setupUi comes first because the later steps use its widgets,
// and dxRibbon must exist before montaRibbon adds tabs to it.
TFormPrincipal::TFormPrincipal(const Sessao &sessao, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::TFormPrincipal), m_sessao(sessao), m_itens(new QVector<Item>)
{
    ui->setupUi(this);
    // The whole screen, with or without a window manager (the maximised
    // state alone is not kept by Xvfb and some managers), before the login
    // is centred on it.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    setStyleSheet(QStringLiteral("#centralwidget { background: rgb(128,128,128); }"));
    pintaCabecalho(ui->aguarde, QColor(211, 211, 214));

    PainelTeclado = new QLabel(QStringLiteral("INS"), this);
    PainelTeclado->setFixedWidth(124);
    // Placeholder text: FormShow writes the company, operator and terminal here once the login is
    // done. The stretch of 1 below gives this label the width the other one leaves.
    PainelTexto = new QLabel(QStringLiteral("Usuário:"), this);
    PainelTexto->setMinimumWidth(250);
    statusBar()->addWidget(PainelTeclado);
    statusBar()->addWidget(PainelTexto, 1);

    dxRibbon = new ui::Ribbon(this);
    setMenuWidget(dxRibbon);
    montaRibbon();
    ui::EnterAsTab::install(this);
}

TFormPrincipal::~TFormPrincipal()
{
    // These two have no Qt parent, so they are freed by hand. The ribbon and the status labels are
    // children of the window and go with it.
    delete m_itens;
    delete ui;
}

// Returns text that is known to convert to an integer, so CLear can convert it without a check. A
// missing file gives "01" silently; a first line that is not a number gives "01" plus a message in
// aviso, which may be null. A valid line comes back trimmed but otherwise as written, so "003"
// stays "003".
QString TFormPrincipal::LeTerminal(QString *aviso)
{
    const files::LinesFile f = files::LinesFile::openReal(files::programFile(QStringLiteral("terminal.ini")));
    if (!f.exists())
        return QStringLiteral("01");
    const QString linha = f.line(0).trimmed();
    bool ok = false;
    regional::toInt(linha, &ok);
    if (!ok) {
        if (aviso)
            *aviso = QStringLiteral("O número do terminal em terminal.ini (\"%1\") não é válido.\r\n"
                                    "O terminal 01 será usado até ser configurado.")
                         .arg(linha);
        return QStringLiteral("01");
    }
    return linha;
}

// The start-up sequence, false when the program should not go on. The terminal is settled before
// the login, and the background is loaded first so that it is already in place behind the login
// box.
bool TFormPrincipal::CLear()
{
    // Index 4 is the fifth tab, "Cadastros", in the order of the list in montaRibbon. Moving a tab
    // there changes the page the window opens on.
    if (dxRibbon->count() > 4)
        dxRibbon->setCurrentIndex(4);
    QString aviso;
    CodTerminal = LeTerminal(&aviso);
    // LeTerminal falls back to "01", so the session gets a usable number even when a warning
    // follows.
    m_sessao.DefineTerminal(regional::toInt(CodTerminal));
    if (!aviso.isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), aviso, QStringLiteral("1"), QString());
    carregaFundo();

    auto *login = new TFormProtecao(m_sessao.Principal(), this);
    ui::showModal(login);
    // LoginNome and LoginMaster are read once the login box has been shown and closed. Copying
    // them into the session is what lets the test below, FormShow and executa see who is working.
    m_sessao.DefineOperador(LoginNome, LoginMaster);
    delete login;
    // A blank operator means that nobody logged in. The second test covers a program that was
    // ended while the login was up.
    if (m_sessao.Operador().trimmed().isEmpty() || ProgramaEncerrado())
        return false;
    setWindowTitle(QStringLiteral(": Marvetta 25 : Terminal de N. ") + CodTerminal);
    return true;
}

void TFormPrincipal::carregaFundo()
{
    const QString caminho = files::LinesFile::readLine(kTempLogoIni, 0).trimmed();
    if (caminho.isEmpty())
        return;
    // Loaded into a local pixmap first, so a file that is missing or unreadable leaves the current
    // picture in Image2.
    QPixmap fundo;
    if (fundo.load(files::mapPath(caminho)))
        ui->Image2->setPixmap(fundo);
}

void TFormPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again, for example after being hidden. The
    // flag keeps the start-up work, and with it a restricted user's screen, to the first one.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // After the window is up, so a restricted user's screen opens over it.
    QMetaObject::invokeMethod(this, [this] {
        if (!FormShow())
            close();
    }, Qt::QueuedConnection);
}

// Fills the status bar and sends restricted users straight to their one screen. False tells
// showEvent to close the window: either nobody is logged in, or the restricted screen has been
// used and the program is ending.
bool TFormPrincipal::FormShow()
{
    if (m_sessao.Operador().trimmed().isEmpty())
        return false;
    PainelTexto->setText(QStringLiteral(" | ") + QStringLiteral("  ") + NomeEmpresa + QStringLiteral("  ") +
                         QStringLiteral(" | ") + QStringLiteral("  Operador: ") + m_sessao.Operador() +
                         QStringLiteral("  ") + QStringLiteral(" | ") + QStringLiteral("  Terminal de Caixa N. ") +
                         FormataValor(QStringLiteral("000"), 3, m_sessao.Terminal()) + QStringLiteral(" | "));
    // A master is exempt from both restrictions, whatever the access mask says. For others the
    // sales restriction is tested first, so a user marked with both gets TFormFatura and not the
    // counter screen.
    const bool master = LoginMaster == QLatin1String("S");
    const char *restrita = nullptr;
    if (TemPermissao(MascaraAcesso, Direito::SomenteVenda) == QLatin1String("S") && !master)
        restrita = "TFormFatura";
    else if (TemPermissao(MascaraAcesso, Direito::SomenteBalcao) == QLatin1String("S") && !master)
        restrita = "TFormbalcao";
    if (!restrita)
        return true;
    if (!AbreTela(QString::fromLatin1(restrita)))
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A tela deste usuário não está disponível."),
                       QStringLiteral("1"), QStringLiteral("1"));
    // The program ends once AbreTela returns, whether the screen was used or could not be opened,
    // so a restricted user does not reach the ribbon.
    EncerraPrograma(0);
    return false;
}

// Fills m_itens with the full table, drops the rows whose screen does not exist, then gives each
// tab a callback that builds its buttons from the table later on. To add an item, add a row; its
// aba must be one of the names in abas, or no tab will pick it up.
void TFormPrincipal::montaRibbon()
{
    using T = Teste;
    // Builds a row that opens a screen. The defaults make a row with no test and no drop-down, so
    // giving a menu name means writing out the test and the bit before it, as the report rows do
    // with T::Nenhum, 0.
    auto tela = [](const char *aba, const char *grupo, const char *legenda, const char *classe, T teste = T::Nenhum,
                   int bit = 0, const char *menu = "") {
        Item i;
        i.aba = QString::fromUtf8(aba);
        i.grupo = QString::fromUtf8(grupo);
        i.menu = QString::fromUtf8(menu);
        i.legenda = QString::fromUtf8(legenda);
        i.tela = QString::fromLatin1(classe);
        i.teste = teste;
        i.bit = bit;
        return i;
    };
    // Builds a row that runs a function of the window. Its tela stays empty, which keeps it out of
    // the screen-exists filter further down.
    auto comando = [](const char *aba, const char *grupo, const char *legenda, std::function<void()> fn,
                      T teste = T::Nenhum) {
        Item i;
        i.aba = QString::fromUtf8(aba);
        i.grupo = QString::fromUtf8(grupo);
        i.legenda = QString::fromUtf8(legenda);
        i.comando = std::move(fn);
        i.teste = teste;
        return i;
    };
    const char *RC = "Relatórios de Caixa";
    const char *RG = "Relatórios Gerenciais";
    const char *EB = "Etiquetas C. Barra";
    QVector<Item> &v = *m_itens;
    v = {
        tela("Venda", "Vendas", "PDV Vendas", "TFormFatura"),
        tela("Venda", "Vendas", "Abrir Mov Caixa", "TFormAbrFec", T::DialogoBit, 1),
        tela("Venda", "Vendas", "Imp Mov Caixa", "TFormFecha", T::DialogoBit, 2),
        tela("Venda", "Gerencial", "Controle de Despesas", "TFormDesp", T::CaixaAberto),
        tela("Venda", "Gerencial", "Controle Bancario", "TFormBan"),
        tela("Venda", "Gerencial", "Cancelar Vendas", "TFormCancel", T::Supervisor),
        tela("Venda", "Gerencial", "Excluir Mov Caixa", "TFormExcMovCai", T::DialogoBit, 1),
        tela("Venda", "Gerencial", "Alterar Lançamento", "TFormAltLan", T::DialogoBit, 1),
        tela("Venda", "Gerencial", "Conserta estoque", "TFormAltEstoque", T::DialogoBit, 1),

        tela("Ord de Serviço", "Ordem de Serviços", "Ordem de Serviço", "TFormOrdServ"),
        tela("Ord de Serviço", "Ordem de Serviços", "Listagem Serviços", "TFormRelServ"),
        tela("Ord de Serviço", "Ordem de Serviços", "Cadastro de Serviços", "TFormCadServ"),
        tela("Ord de Serviço", "Ordem de Serviços", "Imprimir Serviço", "TFormImpServ"),
        tela("Ord de Serviço", "Ordem de Serviços", "Configurar Ord de Serviço", "TFormCfgOrdem"),
        tela("Ord de Serviço", "Ordem de Serviços", "Mensagem da Ord Serviço", "TFormMensGar"),
        [] {
            Item i;
            i.aba = QStringLiteral("Ord de Serviço");
            i.grupo = QStringLiteral("Ordem de Serviços");
            i.legenda = QStringLiteral("Faturar Ordem Serviço");
            i.tela = QStringLiteral("TFormFatura");
            // Shows how a service order is invoiced, then opens the sales screen itself, because
            // executa runs comando in place of opening tela. The tela above is there for the
            // filter: without TFormFatura this row is not offered.
            i.comando = [] {
                MostraMensagem(QStringLiteral("ATENÇÃO"), kAvisoOrdemServico, QStringLiteral("1"), QString());
                AbreTela(QStringLiteral("TFormFatura"));
            };
            return i;
        }(),

        tela("Relatórios", "Gerenciais", "Fechamento do Caixa", "TFormFecha", T::DialogoBit, 2, RC),
        tela("Relatórios", "Gerenciais", "Faturamento por período", "TFormFecMes", T::Master, 0, RC),
        tela("Relatórios", "Gerenciais", "Relatório mercadorias devolvidas", "TFormRelMDev", T::Nenhum, 0, RC),
        tela("Relatórios", "Gerenciais", "Relatório de despesas", "TFormRelDesp", T::Nenhum, 0, RC),
        tela("Relatórios", "Gerenciais", "Produtos vendidos no caixa", "TFormProVen", T::Nenhum, 0, RC),
        tela("Relatórios", "Gerenciais", "Venda do dia", "TFormVenDia", T::Master, 0, RC),
        tela("Relatórios", "Gerenciais", "Tabela de venda", "TFormVenda", T::Nenhum, 0, RC),
        tela("Relatórios", "Gerenciais", "Apura Resultados", "TFormApura", T::Master, 0, RG),
        tela("Relatórios", "Gerenciais", "Comissão vendedor", "TFormComissao", T::Master, 0, RG),
        tela("Relatórios", "Gerenciais", "Rel produtos por data validade", "TFormDatValid", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Listagem de sangrias/reforços", "TFormListSang", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Listagem abertura dos caixas", "TFormListAber", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Atendimento vendedor p/caixa", "TFormAten", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Produtos por clientes", "TFormProdCliente", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Curva ABC", "TFormRelSaiABC", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Curva ABC - Vendas Produtos", "TFormCurvaabc", T::Nenhum, 0, RG),
        tela("Relatórios", "Gerenciais", "Etiq mala direta", "TFormMalaDir", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiq simples (5x1) A4", "TFormEtiqueta", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiq cod. barra (5 x 1) A4", "TFormEtiqueta5", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiqueta (Argox)  1 x 1", "TFormEtiqueta2", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiquetas p/Gôndolas", "TFormEtiqueta6", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiqueta 2x (destaca)", "TFormEtiqueta7", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiqueta Mini Epson", "TFormEtiqueta8", T::Nenhum, 0, EB),
        tela("Relatórios", "Gerenciais", "Etiqueta Cod de Barra Simples", "TFormEtiqsimples", T::Nenhum, 0, EB),
        tela("Relatórios", "Relatórios", "Listagem de Clientes", "TFormRelCli"),
        tela("Relatórios", "Relatórios", "Listagem de Fornecedores", "TFormRelFor"),
        tela("Relatórios", "Relatórios", "Listagem de produtospor clientes", "TFormProdCliente"),
        tela("Relatórios", "Relatórios", "Aniversariantes", "TFormAniv"),
        tela("Relatórios", "Relatórios", "Clientes em Débitos", "TFormListDebCliente"),
        tela("Relatórios", "Relatórios", "Extrato Conta Corrente Cliente", "TFormFichaCliente"),
        tela("Relatórios", "Relatórios", "Relatório Fidelidade", "RelatorioFidelidade"),
        tela("Relatórios", "Relatórios", "Listagem de vendas excluidas", "TFormExcluidos"),
        tela("Relatórios", "Relatórios", "Exportar Excel/CSV", "TFormExpExcel"),
        tela("Relatórios", "Relatórios", "Relatorio de Frete", "TFormFrete"),

        tela("Funcionarios", "Controle Funcionarios", "Cadastro de funcionarios", "TFormVendedor"),
        tela("Funcionarios", "Controle Funcionarios", "Controle de vales", "TFormDebCreFunc", T::DialogoBit, 8),
        tela("Funcionarios", "Controle Funcionarios", "Ficha de movimento", "TFormValeFic"),

        tela("Cadastros", "Cadastros", "PDV Vendas", "TFormFatura"),
        tela("Cadastros", "Cadastros", "Cadastro da empresa", "TFormEmpresa"),
        tela("Cadastros", "Cadastros", "Cadastro produtos", "TFormProd", T::Bit, 8),
        tela("Cadastros", "Cadastros", "Cadastro Clientes", "TFormCliente"),
        tela("Cadastros", "Cadastros", "Cadastro Fornecedor", "TFormForne"),
        tela("Cadastros", "Cadastros", "Grupo  Categorias", "TFormTipos"),
        tela("Cadastros", "Cadastros", "Produtos em Promoção", "TFormPromocao"),
        tela("Cadastros", "Cadastros", "Centro de custos despesas", "TFormCentroCusto"),
        tela("Cadastros", "Cadastros", "Forma de Pagamento", "TFormFPaga"),
        tela("Cadastros", "Cadastros", "Cadastro de Tipos", "TFormTipBaixa"),
        tela("Cadastros", "Cadastros", "Manutenção de senhas", "TFormManSen", T::Supervisor),
        tela("Cadastros", "Cadastros", "Titulo da tabela de venda", "TFormTitTab"),
        tela("Cadastros", "Kits", "Kits Composição", "TFormKit"),
        tela("Cadastros", "Kits", "Baixar estoque c/composição", "TFormMovEstKit", T::Bit, 64),

        tela("Estoque", "Estoque", "Imprimir Estoque", "TFormImpRap"),
        tela("Estoque", "Estoque", "Balancete Mensal", "TFormBalMen", T::Bit, 64),
        tela("Estoque", "Estoque", "Balancete fornecedor", "TFormEstFor"),
        tela("Estoque", "Estoque", "Listagem dos Produtos", "TFormListGeral"),
        tela("Estoque", "Estoque", "Mov Estoque (Ent/Sai)", "TFormMovEst", T::Bit, 64),
        tela("Estoque", "Estoque", "Ficha de Movimento", "TFormFicMov", T::Bit, 64),
        tela("Estoque", "Estoque", "Rel Estoque Minimo", "TFormEstMin", T::Bit, 64),
        tela("Estoque", "Estoque", "Invetário do Estoque", "TFormInve", T::Bit, 64),
        tela("Estoque", "Estoque", "Fechar balanço mensal e gravar", "TFormMenGera"),
        tela("Estoque", "Estoque", "Imprimir Balanço Gravado", "TFormMenImp"),
        tela("Estoque", "Estoque", "Relo de saida Grupo/Familia", "TFormBalCen"),
        tela("Estoque", "Estoque", "Relatorio de Entrada", "TFormEntrada", T::Bit, 64),
        tela("Estoque", "Estoque", "Relatorio de Saida", "TFormRelSai", T::Bit, 64),
        tela("Estoque", "Estoque", "Baixar Kits no Estoque", "TFormMovEstKit", T::Bit, 64),
        tela("Estoque", "Estoque", "Controle de Compras", "TFormCompras"),

        tela("C. Pagar", "Contas a Pagar", "Cadastro Titulos", "TFormCadDupX", T::Bit, 32),
        tela("C. Pagar", "Contas a Pagar", "Pesquisa  campo OBS", "TFormLocObsPag"),
        tela("C. Pagar", "Contas a Pagar", "Titulos Baixados", "TFormRelBaixaX", T::Bit, 32),
        tela("C. Pagar", "Contas a Pagar", "Titulos Emitidos", "TFormRelEmiX", T::Bit, 32),
        tela("C. Pagar", "Contas a Pagar", "Titulos por Periodo", "TFormRelPeriodoX", T::Bit, 32),
        tela("C. Pagar", "Contas a Pagar", "Titulos p/fornecedor", "TFormRelPorCliX", T::Bit, 32),
        tela("C. Pagar", "Contas a Pagar", "Ficha de Movimento / Fornecedor", "TFormFicMovX", T::Bit, 32),

        tela("C. Receber", "Contas a Receber", "Controle C. Receber", "TFormCadDup", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Baixar varios titulos", "TFormCR", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Listagem de Dup baixadas", "TFormRelBaixa", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Listagem de Dup emitidas", "TFormRelEmi", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Listagem de Dup por periodo", "TFormRelPeriodo", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Listagem de Dup por clientes", "TFormRelPorCli", T::Bit, 16),
        tela("C. Receber", "Contas a Receber", "Controle de Cheques", "TFormContChe"),
        tela("C. Receber", "Contas a Receber", "Dup clientes com produtos", "TFormListDupCliProd"),
        tela("C. Receber", "Contas a Receber", "Baixar varios titulos c/Juros", "TFormCR2", T::BitAvisoSimples, 16),

        tela("Configuração", "Configurações", "Configura Rede (IP Servidor)", "TFormSetupRede"),
        comando("Configuração", "Configurações", "Altera Imagem Central do Sistema", [this] { AlteraImagem(); }),
        comando("Configuração", "Configurações", "Configura terminal de Rede", [this] { ConfiguraTerminal(); }),
        tela("Configuração", "Configurações", "Atualiza Preços (Custo/Vendas)", "TFormAtuPreco"),
        tela("Configuração", "Configurações", "Pontos Fidelidade", "TFormFidelidade", T::Supervisor),
        tela("Configuração", "Configurações", "Inicializar Arquivos", "TFormLimpa", T::Supervisor),
        tela("Configuração", "Configurações", "Carga Balança", "TFormCargaBal"),
        comando("Configuração", "Configurações", "Remover Acentos", [this] { RemoverAcentos(); }),
        tela("Configuração", "Configurações", "Export.Gertec Consulta Preço", "TFormGertec"),
        comando("Configuração", "Configurações", "&I-Copia de Segurança (Backup/Restore)", [] {
            MostraMensagem(QStringLiteral("ATENÇÃO"), kAvisoBackup, QStringLiteral("1"), QString());
        }),
    };

    // Items whose screen has not been built are not offered.
    QVector<Item> oferecidos;
    // Rows with an empty tela are plain commands and stay. The filter has to finish before any
    // page is filled, because the buttons remember their row by its position in the filtered
    // table.
    for (const Item &i : v)
        if (i.tela.isEmpty() || TelaExiste(i.tela))
            oferecidos << i;
    v = oferecidos;

    const QStringList abas = {QStringLiteral("Venda"),        QStringLiteral("Ord de Serviço"),
                              QStringLiteral("Relatórios"),   QStringLiteral("Funcionarios"),
                              QStringLiteral("Cadastros"),    QStringLiteral("Estoque"),
                              QStringLiteral("C. Pagar"),     QStringLiteral("C. Receber"),
                              QStringLiteral("Configuração")};
    // Each page's buttons are made when the page is first shown (after the
    // login, for the page the window opens on) or asked for.
    for (const QString &nomeAba : abas)
        dxRibbon->addTab(nomeAba)->preencheQuandoPreciso([this, nomeAba](ui::RibbonTab &aba) {
            // Read through m_itens again, because this callback can run long after montaRibbon has
            // returned and its local names are gone. nomeAba is captured by value for the same
            // reason.
            const QVector<Item> &v = *m_itens;
            const QColor cor = corDaAba(nomeAba);
            // Both maps live for one filling of one page. The first row that names a group or a
            // drop-down creates it and later rows find it, so groups appear in the order of their
            // first row, even if their rows are not next to each other.
            QHash<QString, ui::RibbonGroup *> grupos;
            QHash<QString, QMenu *> menus;
            for (int k = 0; k < v.size(); ++k) {
                const Item &item = v[k];
                if (item.aba != nomeAba)
                    continue;
                ui::RibbonGroup *g = grupos.value(item.grupo);
                if (!g)
                    g = grupos[item.grupo] = aba.addGroup(item.grupo);
                if (!item.menu.isEmpty()) {
                    QMenu *m = menus.value(item.menu);
                    if (!m)
                        m = menus[item.menu] = g->addMenu(item.menu, IconeDoItem(item.menu, cor));
                    // The action keeps the index k, not a reference to the row, and looks the row
                    // up at the click. This holds only while m_itens keeps its order and size:
                    // inserting or removing a row after the page is filled would make buttons run
                    // other items.
                    m->addAction(item.legenda, this, [this, k] { executa(m_itens->at(k)); });
                } else {
                    g->addButton(item.legenda, IconeDoItem(item.legenda, cor), [this, k] { executa(m_itens->at(k)); });
                }
            }
            // Every tab ends with the way out.
            aba.addGroup(QStringLiteral("Sair"))
                ->addButton(QStringLiteral("Sair do Sistema"),
                            IconeDoItem(QStringLiteral("Sair do Sistema"), QColor(160, 0, 0)), [this] { close(); });
        });
}

// The captions in table order, covering the rows that are offered. Captions can repeat: "PDV
// Vendas" stands under both "Venda" and "Cadastros".
QStringList TFormPrincipal::Itens() const
{
    QStringList out;
    for (const Item &i : *m_itens)
        out << i.legenda;
    return out;
}

// Runs an item by its caption as a click would, with the same access tests, and without needing
// its page to be filled. True means that the caption was found, not that access was granted or
// that the screen opened.
bool TFormPrincipal::ClicaItem(const QString &legenda)
{
    // The first match wins. The comparison minds upper and lower case, and it has to: "Ficha de
    // movimento" opens TFormValeFic, "Ficha de Movimento" opens TFormFicMov.
    for (const Item &i : *m_itens)
        if (i.legenda == legenda) {
            executa(i);
            return true;
        }
    return false;
}

// The one gate between an item and its screen. A refused test tells the user and returns; a passed
// one either breaks out to abre() at the end or, where an authorisation has to stay alive, calls
// abre() inside its own case. A new kind of test needs its own case here, since an unmatched value
// would go straight to abre().
void TFormPrincipal::executa(const Item &item)
{
    auto abre = [&item] {
        if (item.comando)
            item.comando();
        else
            AbreTela(item.tela);
    };
    switch (item.teste) {
    case Teste::Nenhum:
        break;
    case Teste::Master:
        // Asks the session, which CLear filled from LoginMaster. Only "S" passes; any other text
        // is refused.
        if (m_sessao.OperadorMaster() != QLatin1String("S")) {
            NegaAcesso();
            return;
        }
        break;
    case Teste::Bit:
        if (TemPermissao(MascaraAcesso, item.bit) != QLatin1String("S")) {
            NegaAcesso();
            return;
        }
        break;
    case Teste::BitAvisoSimples:
        // Same test as Bit; only the refusal differs, with a plain warning box in place of
        // NegaAcesso().
        if (TemPermissao(MascaraAcesso, item.bit) != QLatin1String("S")) {
            QMessageBox caixa(QMessageBox::Warning, kNomePrograma,
                              QStringLiteral("         Acesso não autorizado          "), QMessageBox::Ok, this);
            ui::noteShown(QStringLiteral("QMessageBox"), caixa.windowTitle(), caixa.text());
            ui::showModal(&caixa);
            return;
        }
        break;
    case Teste::Supervisor:
    case Teste::DialogoBit: {
        // The signature holds while this item's screen is open, no longer.
        Autorizacao a = item.teste == Teste::Supervisor ? Autorizacao::PedeSupervisor()
                                                        : Autorizacao::PedeDireito(item.bit);
        if (!a.Concedida()) {
            NegaAcesso();
            return;
        }
        // Called here and not after the switch: a is destroyed at the closing brace of this case,
        // and the screen must open before that.
        abre();
        return;
    }
    case Teste::CaixaAberto: {
        // The cash register state comes from the local database, not the main one. A query that
        // fails to open is treated like Caixa = 0, so a doubtful state counts as closed and the
        // screen stays shut.
        db::Query contcaixa(&m_sessao.Local());
        contcaixa.SQL().Add(QStringLiteral("select first 1 * from ContCaixa"));
        if (!contcaixa.Open() || contcaixa.FieldByName(QStringLiteral("Caixa")).AsInteger() == 0) {
            MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Caixa Fechado, Abrir primeiro o caixa"),
                           QStringLiteral("1"), QString());
            return;
        }
        break;
    }
    }
    abre();
}

// Picks a picture, brings it within 1024 x 768, stores it as the JPG named in kTempLogoJpg and
// records that path for the next start. Image2 and the .ini are touched only after the JPG is
// saved, so a picture that cannot be loaded or written leaves the present background as it was.
void TFormPrincipal::AlteraImagem()
{
    const QString escolhido = ui::AbreArquivo(
        this, QStringLiteral("Imagem central"),
        QStringLiteral("All (*.jpg;*.jpeg;*.bmp)|*.jpeg;*.bmp;*.jpg|JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|"
                       "JPEG Image File (*.jpeg)|*.jpeg"),
        files::mapPath(QStringLiteral("C:\\kestrum\\tamsa\\imagens")));
    if (escolhido.isEmpty())
        return;
    QImage imagem;
    if (!imagem.load(escolhido)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"),
                       QStringLiteral("Não foi possível abrir a imagem\r\n%1").arg(escolhido), QStringLiteral("1"),
                       QStringLiteral("1"));
        return;
    }
    int w = imagem.width(), h = imagem.height();
    if (w >= 1024) {
        // The divisor is the rounded ratio, a whole number. For 3000 x 2000, 2.93 rounds to 3, the
        // height becomes 667 and the width is set to 1024; the height step is then skipped because
        // 667 is not above 768.
        const int r = qRound(w / 1024.0);
        if (r > 0) {
            h = qRound(double(h) / r);
            w = 1024;
        }
    }
    // The height step works on the size reached so far: starting again from
    // the loaded width would leave 1400 x 1000 at 1400 x 768, wider than the
    // window and out of proportion.
    if (h > 768) {
        // For 1400 x 1000 the first step has left 1024 x 1000. Here 1.30 rounds to 1, so the width
        // stays 1024 and the height becomes 768.
        const int r = qRound(h / 768.0);
        if (r > 0) {
            w = qRound(double(w) / r);
            h = 768;
        }
    }
    const QString destino = files::mapPath(kTempLogoJpg);
    // Done before the first save, which would fail if the folder did not exist.
    files::ensureParentFolder(destino);
    QImage final = RedimensionaImagem(imagem, w, h, QImage::Format_RGB32);
    // If the resized picture cannot be made or written, the loaded one takes its place at its own
    // size. The save below then decides whether the command succeeds.
    if (final.isNull() || !final.save(destino, "JPG"))
        final = imagem;
    if (!final.save(destino, "JPG")) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar %1").arg(kTempLogoJpg),
                       QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    ui->Image2->setPixmap(QPixmap::fromImage(final));
    files::LinesFile ini = files::LinesFile::open(kTempLogoIni);
    // Stores the constant and not destino, which is already mapped. If this save fails, the new
    // picture still shows in this session, but the next start reads whatever path the file held
    // before.
    ini.setLines({kTempLogoJpg});
    QString erro;
    if (!ini.save(&erro))
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
}

// Asks for this PC's terminal number, writes it to terminal.ini and ends the program, so that the
// next start reads it through LeTerminal. Needs a supervisor's authorisation, asked for before the
// file is read or the question is shown.
void TFormPrincipal::ConfiguraTerminal()
{
    Autorizacao a = Autorizacao::PedeSupervisor();
    if (!a.Concedida()) {
        NegaAcesso();
        return;
    }
    const QString arquivo = files::programFile(QStringLiteral("terminal.ini"));
    files::LinesFile f = files::LinesFile::openReal(arquivo);
    // Offers the number in the file as the suggested answer. With no file, the suggestion is the
    // CodTerminal already in memory.
    if (f.exists())
        CodTerminal = f.line(0);
    const QString resposta =
        PedeTexto(QStringLiteral("ATENÇÃO"), QStringLiteral("Entre com o numero desse terminal"), QStringLiteral("1"), CodTerminal);
    bool ok = false;
    const int numero = regional::toInt(resposta.trimmed(), &ok);
    // An answer that is not a number leaves CodTerminal as it was. A number is stored with at
    // least two digits: "5" becomes "05", the same form as the default "01". The width of 0 asks
    // for no padding blanks.
    if (ok)
        CodTerminal = FormataValor(QStringLiteral("00"), 0, numero).trimmed();
    m_sessao.DefineTerminal(regional::toInt(CodTerminal.trimmed()));
    f.setLines({CodTerminal});
    QString erro;
    // A failed save returns here, so the program ends only when the new number is really in the
    // file.
    if (!f.save(&erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O sistema precisa ser reiniciado"), QStringLiteral("1"), QString());
    EncerraPrograma(0);
}

// Walks the NOME field of PRODUTOS and then CLIENTES with a progress panel over the window. Errors
// are collected so that one bad record or table does not stop the rest, and the first of them is
// shown at the end.
void TFormPrincipal::RemoverAcentos()
{
    // Every name is rewritten: the question opens on "Não".
    if (MostraMensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Remover acentos dos Cadastros?"), QStringLiteral("3"),
                       QString()) != QLatin1String("S"))
        return;
    // The panel is not hidden and shown but moved: it is brought into view here and sent back to
    // -1000, -1000 when the work is over. raise() puts it above the background picture.
    ui->aguarde->move((width() - ui->aguarde->width()) / 2, (height() - ui->aguarde->height()) / 3);
    ui->aguarde->raise();
    QStringList erros;
    db::Connection &c = m_sessao.Principal();
    db::Table produtos(&c, QStringLiteral("PRODUTOS"));
    db::Table clientes(&c, QStringLiteral("CLIENTES"));
    for (db::Table *t : {&produtos, &clientes}) {
        // A table that does not open is noted and skipped; the other one is still processed.
        if (!t->Open()) {
            erros << t->LastError();
            continue;
        }
        const int total = t->RecordCount();
        for (t->First(); !t->Eof(); t->Next()) {
            const QString nome = t->FieldByName(QStringLiteral("NOME")).AsString();
            const QString novo = CopiaTexto(nome).toUpper();
            // Names that come out equal are not posted, which spares a write for each of them.
            if (novo != nome) {
                t->FieldByName(QStringLiteral("NOME")).setAsString(novo);
                if (!t->Post()) {
                    erros << t->LastError();
                    // The refused change is cancelled before the loop moves on, so it is not still
                    // pending when Next() is called.
                    t->Cancel();
                }
            }
            // With a single record the divisor total - 1 would be zero, so the bar is left alone.
            if (total > 1)
                ui->ProgressBar1->setValue(t->RecNo() * 100 / (total - 1));
            // Lets the panel and the bar repaint during the loop. User input is held back, so a
            // click cannot start another command or close the window halfway through a table.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    ui->aguarde->move(-1000, -1000);
    // Only the first error is shown, however many records failed, so that a long run of failures
    // does not become a long run of boxes.
    if (!erros.isEmpty())
        MostraMensagem(QStringLiteral("ATENÇÃO"), erros.first(), QStringLiteral("1"), QStringLiteral("1"));
}
