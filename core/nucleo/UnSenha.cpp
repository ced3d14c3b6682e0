/*
 * Checks a typed name and password against the Kestrum table and, on a match, fills the session's
 * login globals and closes as accepted. Each confirmation first loads the shop's data, then scans
 * the users, and only a scan without a match adds to the failure count. That count belongs to the
 * process, not to the dialog, so opening the login again doesn't start it over. Past the limit the
 * dialog is rejected and the program is told to end.
 */
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/Empresa.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "platform/files/Paths.h"
#include "platform/ui/Campos.h"
#include "ui_UnSenha.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

const QString kLoginInvalido = QStringLiteral("Usuário ou senha não conferem. Tente novamente.");
const QString kLoginTentativas =
    QStringLiteral("Número de tentativas esgotado.\nO sistema será encerrado.");

namespace {
// Shared by every login dialog of the run. A successful login doesn't clear it; only ZeraFalhas
// does.
int g_falhas = 0;

// The logo shown when the shop has not chosen a picture.
QPixmap logoPadrao()
{
    QPixmap pix(386, 89);
    pix.fill(QColor(160, 164, 170));
    QPainter p(&pix);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(43, 87, 154));
    p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("Marvetta"));
    return pix;
}
} // namespace

int TFormProtecao::Falhas()
{
    return g_falhas;
}

void TFormProtecao::ZeraFalhas()
{
    g_falhas = 0;
}

TFormProtecao::TFormProtecao(db::Connection &con, QWidget *parent)
    : QDialog(parent), ui(new Ui::TFormProtecao), m_con(con)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(392, 286);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    ui->Image1->setPixmap(figuraCabecalho(386, 41));
    QFont nome(QStringLiteral("Arial"));
    nome.setPixelSize(21);
    nome.setBold(true);
    ui->Label1->setFont(nome);
    QFont versao(QStringLiteral("Arial"));
    versao.setPixelSize(11);
    versao.setBold(true);
    ui->Label2->setFont(versao);
    for (QLabel *l : {ui->Label1, ui->Label2})
        l->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));

    // The logo area: the shop's picture when templogo.ini names one.
    pintaCabecalho(ui->Image2, QColor(160, 164, 170));
    // The default goes in first, so an empty path, a missing file or a picture that won't load
    // leaves it showing.
    ui->Image2->setPixmap(logoPadrao());
    const QString caminho = files::LinesFile::readLine(QStringLiteral("c:\\kestrum\\tamsa\\templogo.ini"), 0).trimmed();
    if (!caminho.isEmpty()) {
        const QString real = files::mapPath(caminho);
        QPixmap logo;
        if (QFileInfo::exists(real) && logo.load(real))
            ui->Image2->setPixmap(logo.scaled(ui->Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    QFont campo(QStringLiteral("Arial"));
    campo.setPixelSize(16);
    campo.setBold(true);
    for (QWidget *w : {static_cast<QWidget *>(ui->Label3), static_cast<QWidget *>(ui->Label4),
                       static_cast<QWidget *>(ui->Edit1), static_cast<QWidget *>(ui->Edit2),
                       static_cast<QWidget *>(ui->BitBtn1), static_cast<QWidget *>(ui->BitBtn2)})
        w->setFont(campo);
    QFont aviso(QStringLiteral("Arial"));
    aviso.setPixelSize(12);
    aviso.setBold(true);
    ui->Label5->setFont(aviso);
    ui::Maiusculas(ui->Edit1);
    ui::Maiusculas(ui->Edit2);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Enter in the name field moves on to the password, and Enter there confirms just as the
    // button does.
    connect(ui->Edit1, &QLineEdit::returnPressed, ui->Edit2, qOverload<>(&QWidget::setFocus));
    connect(ui->Edit2, &QLineEdit::returnPressed, this, &TFormProtecao::BitBtn1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormProtecao::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormProtecao::BitBtn2Click);
}

TFormProtecao::~TFormProtecao()
{
    delete ui;
}

void TFormProtecao::showEvent(QShowEvent *event)
{
    centralizaCaixa(this);
    ui->Edit1->setFocus();
    QDialog::showEvent(event);
}

bool CarregaCabecalhoEmpresa(db::Connection &c)
{
    DadosEmpresa e;
    QString erro;
    if (!LeEmpresa(c, &e, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    // The globals are written only after a successful read, so a failed one leaves the previous
    // header as it was.
    NomeEmpresa = e.nome;
    EnderecoEmpresa = e.endereco;
    CidadeEmpresa = e.cidade;
    EstadoEmpresa = e.estado;
    CnpjEmpresa = e.cnpj;
    IEEmpresa = e.inscricao;
    return true;
}

// Reads the company row here for `chave`, then once more through CarregaCabecalhoEmpresa to fill
// the header. The default value holds three names padded to 13 characters each, and the blank test
// looks at the first 26, which is the first two names. A failure at either step shows its reason
// and stops the login.
bool TFormProtecao::carregaEmpresa()
{
    DadosEmpresa e;
    QString erro;
    if (!LeEmpresa(m_con, &e, &erro)) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    // The price tables get their default names the first time.
    if (e.chave.left(26).trimmed().isEmpty()
        && !m_con.ExecuteDirect(QStringLiteral("Update Empresa set Chave = 'Varejo       Atacado      Promocao     '"))) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), m_con.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return false;
    }
    return CarregaCabecalhoEmpresa(m_con);
}

void TFormProtecao::BitBtn1Click()
{
    // A database error here or in the query below returns before the count is touched, so it
    // doesn't use up a try.
    if (!carregaEmpresa())
        return;
    // Cleared before the scan, because the test after the loop relies on this value alone to know
    // whether a row matched.
    LoginOk = QStringLiteral("N");
    db::Query q(&m_con);
    q.SQL().Add(QStringLiteral("select  * from Kestrum"));
    if (!q.Open()) {
        MostraMensagem(QStringLiteral("ATENÇÃO"), q.LastError(), QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    // Typed text and stored values are both trimmed and put in upper case, so " ana " matches a
    // stored "Ana".
    const QString nome = ui->Edit1->text().trimmed().toUpper();
    const QString senha = ui->Edit2->text().trimmed().toUpper();
    // Every row is looked at: with two matching rows the last one counts.
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("SENHA")).AsString().trimmed().toUpper() != senha
            || q.FieldByName(QStringLiteral("NOME")).AsString().trimmed().toUpper() != nome)
            continue;
        LoginOk = QStringLiteral("S");
        // Takes the name as the table has it, not the trimmed upper-case form used to compare.
        LoginNome = q.FieldByName(QStringLiteral("NOME")).AsString();
        LoginMaster = q.FieldByName(QStringLiteral("MASTER")).AsString();
        MascaraAcesso = q.FieldByName(QStringLiteral("CODVEND")).AsInteger();
    }
    q.Close();
    if (LoginOk == QLatin1String("S")) {
        accept();
        return;
    }
    ++g_falhas;
    MostraMensagem(QStringLiteral("ATENÇÃO"), kLoginInvalido, QStringLiteral("1"), QString());
    ui->Edit1->setFocus();
    // The count has already gone up, so three failures give 3 > 3, false, and the fourth gives 4 >
    // 3 and ends the run. That fourth try shows both messages, the usual one first.
    if (g_falhas > 3) {
        QApplication::beep();
        MostraMensagem(QStringLiteral("ATENÇÃO"), kLoginTentativas, QStringLiteral("1"), QStringLiteral("1"));
        // Closes the dialog as rejected before asking the program to end, so its caller doesn't
        // see an accepted login.
        reject();
        EncerraPrograma(1);
    }
}

void TFormProtecao::BitBtn2Click()
{
    reject();
}
