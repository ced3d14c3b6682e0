#include "core/nucleo/uMensagem.h"

#include "platform/ui/CabeNaTela.h"
#include "platform/ui/GuardaTeclas.h"
#include "platform/db/ErroSql.h"
#include "platform/ui/Modal.h"
#include "ui_uMensagem.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

QString MensTitulo;
QString MensTexto;
QString MensModo;
QString MensEstilo;

namespace {
const QColor kAzul(43, 87, 154);
const QColor kVermelho(128, 0, 0);
const QColor kCorpo(211, 211, 214);
constexpr int kAlturaLinha = 21;
constexpr int kSobraFormulario = 146;
// The text box's width and the "Sim" button's place in a box of the drawn width (483).
constexpr int kLarguraMemo = 411;
constexpr int kXSim = 328;


QWidget *janelaPrincipal()
{
    if (QWidget *w = QApplication::activeWindow())
        return w;
    return nullptr;
}
} // namespace

QPixmap figuraCabecalho(int largura, int altura)
{
    QPixmap pix(largura, altura);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, altura);
    g.setColorAt(0.0, QColor(255, 255, 255, 235));
    g.setColorAt(0.5, QColor(235, 238, 245, 215));
    g.setColorAt(1.0, QColor(255, 255, 255, 120));
    p.fillRect(pix.rect(), g);
    return pix;
}

QColor CorCabecalhoMensagem(const QString &estilo)
{
    const QString e = estilo.toUpper();
    if (e == QLatin1String("ALERTA") || e == QLatin1String("1"))
        return kVermelho;
    return kAzul;
}

void pintaCabecalho(QWidget *band, const QColor &cor)
{
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, cor);
    band->setPalette(pal);
    band->setAutoFillBackground(true);
}

void emolduraCaixa(QFrame *moldura, const QColor &cor, int largura)
{
    moldura->setFrameShape(QFrame::Box);
    moldura->setLineWidth(largura);
    QPalette pal = moldura->palette();
    pal.setColor(QPalette::WindowText, cor);
    pal.setColor(QPalette::Window, kCorpo);
    moldura->setPalette(pal);
    moldura->setAutoFillBackground(true);
}

void VesteCaixa(QFrame *moldura, QWidget *faixa, QLabel *titulo, QAbstractButton *fechar)
{
    emolduraCaixa(moldura, Qt::black, 3);
    pintaCabecalho(faixa, QColor(43, 87, 154));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(19);
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    if (fechar) {
        fechar->setFont(fonte);
        fechar->setStyleSheet(QStringLiteral("color: white; border: none;"));
    }
}

namespace {
QRect lugarDaJanela(const QWidget *janela)
{
    // A window just opened under a window manager may have had its frame
    // measured while the manager was still framing it (a frame of 1x1 at
    // its corner, kept until the window moves): a frame that does not hold
    // the window is no frame, and the window's own place is taken.
    const QRect dentro = janela->geometry();
    const QRect moldura = janela->frameGeometry();
    return moldura.contains(dentro) ? moldura : dentro;
}
} // namespace

void centralizaCaixa(QWidget *box)
{
    QWidget *parent = box->parentWidget();
    QRect area = parent ? lugarDaJanela(parent->window())
                        : (box->screen() ? box->screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    QRect r(QPoint(0, 0), box->size());
    r.moveCenter(area.center());
    // Never out of the screen, even centred on a window larger than it.
    if (QScreen *tela = box->screen()) {
        const QRect livre = tela->availableGeometry();
        r.moveLeft(qMax(livre.left(), qMin(r.left(), livre.right() + 1 - r.width())));
        r.moveTop(qMax(livre.top(), qMin(r.top(), livre.bottom() + 1 - r.height())));
    }
    box->move(r.topLeft());
    // Moved from a show event, before the window manager maps it: Qt's
    // record of the place is put right once the window is up.
    ui::ReafirmaLugar(box);
}

TFormMensagem::TFormMensagem(QWidget *parent) : QDialog(parent), ui(new Ui::TFormMensagem)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    ui->Image1->setPixmap(figuraCabecalho());

    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label2->setFont(titulo);
    ui->Label2->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));

    QFont corpo(QStringLiteral("Tahoma"));
    corpo.setPixelSize(16);
    ui->Memo1->setFont(corpo);
    ui->Memo1->document()->setDocumentMargin(0);
    ui->Memo1->setStyleSheet(QStringLiteral("background: rgb(211,211,214);"));

    QFont botao(QStringLiteral("Arial"));
    botao.setPixelSize(16);
    botao.setBold(true);
    ui->BitBtn1->setFont(botao);
    ui->BitBtn2->setFont(botao);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormMensagem::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormMensagem::BitBtn2Click);
    // The box sees F3 before any of its controls.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    connect(f3, &QShortcut::activated, ui->BitBtn1, &QPushButton::click);
    // Keys typed for the screen underneath before and as the box opens
    // answer nothing.
    ui::GuardaTeclasAoMostrar(this);
}

TFormMensagem::~TFormMensagem()
{
    delete ui;
}

void TFormMensagem::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormMensagem::FormShow()
{
    const QColor cor = CorCabecalhoMensagem(MensEstilo);
    pintaCabecalho(ui->Panel1, cor);
    // The band's own caption lies under the header picture, which shows
    // "Confirme Ação" instead; it is kept for whoever reads the band.
    ui->Label1->setText(MensTitulo.trimmed().toUpper());
    ui->Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    ui->Label1->lower();
    ui->Label1->hide();

    // Each line centred, broken only where the text breaks it: the box grows
    // to its longest line (a bar-framed line keeps its bars together), up to
    // the screen's width, past which a line wraps after all.
    ui->Memo1->setPlainText(MensTexto);
    const QFontMetrics fm(ui->Memo1->font());
    int maisLarga = 0;
    for (const QString &l : MensTexto.split(QLatin1Char('\n')))
        maisLarga = qMax(maisLarga, fm.horizontalAdvance(l) + 8);
    const int margemForm = 483 - kLarguraMemo;
    int larguraMemo = qMax(kLarguraMemo, maisLarga);
    const QRect tela = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    larguraMemo = qMin(larguraMemo, tela.width() - margemForm);
    // As wide as the longest line, so only a line wider than the screen wraps.
    ui->Memo1->setFixedWidth(larguraMemo);
    const int largura = larguraMemo + margemForm;
    QTextDocument *doc = ui->Memo1->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat f = b.blockFormat();
        f.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(f);
    }
    doc->setTextWidth(larguraMemo);
    int linhas = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        linhas += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    linhas = qMax(1, linhas);

    const int alturaTexto = linhas * kAlturaLinha;
    ui->Memo1->setFixedHeight(alturaTexto);
    const int altura = alturaTexto + kSobraFormulario;
    setFixedSize(largura, altura);
    ui->Moldura->setGeometry(0, 0, largura, altura);
    ui->Panel1->resize(largura - 6, ui->Panel1->height());
    for (QWidget *w : {static_cast<QWidget *>(ui->Label1), static_cast<QWidget *>(ui->Image1),
                       static_cast<QWidget *>(ui->Label2)})
        w->resize(largura - 6, w->height());
    ui->Image1->setPixmap(figuraCabecalho(largura - 6, ui->Panel1->height()));
    const int yBotao = altura - 13 - 41;
    ui->BitBtn1->move(largura - 483 + kXSim, yBotao);
    ui->BitBtn2->move(ui->BitBtn2->x(), yBotao);

    if (MensModo == QLatin1String("1")) {
        ui->BitBtn1->setText(QStringLiteral("(F3) Ok"));
        ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        ui->BitBtn2->hide();
    } else {
        ui->BitBtn1->setText(QStringLiteral("(F3) Sim"));
        ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
        ui->BitBtn2->show();
    }
    centralizaCaixa(this);
    (MensModo == QLatin1String("3") ? ui->BitBtn2 : ui->BitBtn1)->setFocus();
}

void TFormMensagem::BitBtn1Click()
{
    MensTexto = QStringLiteral("S");
    accept();
}

void TFormMensagem::BitBtn2Click()
{
    MensTexto = QStringLiteral("N");
    reject();
}

QString MostraMensagem(const QString &titulo, const QString &mensagem, const QString &modo,
                       const QString &estilo)
{
    MensTitulo = titulo;
    // A refusal of the database is read in Portuguese; the engine's own
    // text goes to the log.
    MensTexto = db::TextoParaUsuario(mensagem);
    MensModo = modo;
    MensEstilo = estilo;
    ui::noteShown(QStringLiteral("TFormMensagem"), titulo, MensTexto);
    auto *form = new TFormMensagem(janelaPrincipal());
    ui::showModal(form);
    delete form;
    return MensTexto;
}
