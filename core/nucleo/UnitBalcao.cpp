/*
 * Shows a maximised launcher window whose buttons open registered screens by class name. One table
 * gives each button its object name, its label and its screen, and the constructor walks it to
 * draw the pictures and connect the clicks. The picture named in templogo.ini, when it loads, is
 * kept and laid behind the buttons on each resize.
 */
#include "core/nucleo/UnitBalcao.h"

#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "core/nucleo/IconesMenu.h"
#include "ui_UnitBalcao.h"

#include <QApplication>
#include <QPainter>

namespace {
struct Botao {
    const char *nome;
    const char *rotulo;
    const char *tela;
};
// `nome` must be the object name of a button in the form, and an empty `tela` marks the button
// that closes the window. A new launcher button needs a row here as well as a place in the form.
const Botao kBotoes[] = {
    {"BitBtn1", "Fazer\nPedido", "TFormOrcamento"},         {"BitBtn4", "Alterar\nPedidos", "TFormAltOrcamento"},
    {"BitBtn3", "Configurar\nImpressora", "TFormSetCup"},   {"BitBtn5", "Consulta\nPreços", "TFormLcPro"},
    {"BitBtn6", "Ordem\nServiço", "TFormOrdServ"},          {"BitBtn7", "Cadastro\nClientes", "TFormCliente"},
    {"BitBtn2", "Sair do\nSistema", ""},
};

// A button's picture: an icon on the left and a two-line white label on blue.
QPixmap figuraBotao(const QString &rotulo)
{
    QPixmap pix(160, 75);
    pix.fill(QColor(43, 87, 154));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture on a light tile, so the theme's dark lines read on the blue.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 247, 250));
    p.drawRoundedRect(QRectF(6, 12, 50, 50), 8, 8);
    p.drawPixmap(11, 17, IconeDoItem(rotulo, QColor(232, 114, 34)).pixmap(40, 40));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(60, 0, 96, 75), Qt::AlignVCenter | Qt::AlignLeft, rotulo);
    return pix;
}
} // namespace

QString TFormbalcao::TelaDoBotao(const QString &botao)
{
    // The closing button and an unknown name both give an empty string, so the result alone
    // doesn't tell them apart.
    for (const Botao &b : kBotoes)
        if (botao == QLatin1String(b.nome))
            return QString::fromLatin1(b.tela);
    return QString();
}

TFormbalcao::TFormbalcao(QWidget *parent) : QDialog(parent), ui(new Ui::TFormbalcao)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window);
    const QString titulo = QStringLiteral(".: Controle de Pedido Frente de Loja / Balcão :. ") + NomeEmpresa;
    setWindowTitle(titulo);
    setStyleSheet(QStringLiteral("TFormbalcao { background: rgb(128,128,128); }"));
    for (const Botao &b : kBotoes) {
        // The result is used at once, so a row whose name is not in the form would crash here.
        auto *botao = findChild<QPushButton *>(QString::fromLatin1(b.nome));
        // Labels carry accents and are read as UTF-8; object and class names are plain ASCII, for
        // which Latin-1 is enough.
        const QString rotulo = QString::fromUtf8(b.rotulo);
        botao->setIcon(figuraBotao(rotulo));
        botao->setIconSize(QSize(160, 75));
        botao->setAccessibleName(rotulo);
        const QString tela = QString::fromLatin1(b.tela);
        if (tela.isEmpty()) {
            connect(botao, &QPushButton::clicked, this, &QDialog::accept);
            continue;
        }
        // A screen not built yet leaves its button greyed.
        botao->setEnabled(TelaExiste(tela));
        // The button's state was settled just above, once, so screens must be registered before
        // this window is built. The lambda holds its own copy of the name, as `tela` ends with
        // this turn of the loop.
        connect(botao, &QPushButton::clicked, this, [tela] { AbreTela(tela); });
    }
    const QString caminho =
        files::LinesFile::readLine(QStringLiteral("C:\\kestrum\\tamsa\\templogo.ini"), 0).trimmed();
    if (!caminho.isEmpty())
        m_fundo.load(files::mapPath(caminho));
    // Sent to the back because it is stretched over the whole window and would otherwise cover the
    // buttons.
    ui->Image1->lower();
}

TFormbalcao::~TFormbalcao()
{
    delete ui;
}

void TFormbalcao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Adds the maximised flag to the current state, keeping whatever other flags are set.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormbalcao::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Follows the window's size even without a picture; the pixmap is set only when one was
    // loaded.
    ui->Image1->setGeometry(rect());
    if (!m_fundo.isNull())
        ui->Image1->setPixmap(m_fundo);
}
