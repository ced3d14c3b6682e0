/*
 * Loads, edits and saves the receipt set-up, kept as plain text files in which a value is known by
 * its line position. DestinosCupom supplies the destination list, Carrega turns the files into
 * normalised values, and FormCreate puts them on the screen. On confirmation Valores merges the
 * controls back over the loaded values and Grava writes them all. Values without a control survive
 * the round trip because they stay in m_valores.
 */
#include "core/impressao/UnitSetCup.h"

#include "core/impressao/ConfigCupom.h"
#include "core/nucleo/uMensagem.h"
#include "platform/files/LinesFile.h"
#include "platform/print/Impressoras.h"
#include "platform/regional/Regional.h"
#include "platform/ui/EnterAsTab.h"
#include "ui_UnitSetCup.h"

#include <QTimer>

namespace {
const QString kTecprima = QStringLiteral("C:\\kestrum\\tamsa\\Tecprima.ini");
const QString kImprede = QStringLiteral("C:\\kestrum\\tamsa\\imprede.ini");
const QString kAr5461 = QStringLiteral("C:\\kestrum\\tamsa\\ar5461.INI");
// The accepted first lines of Tecprima.ini; other text there leaves portaMini at its default,
// COM1.
const QStringList kPortasMini = {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                 QStringLiteral("COM4"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                 QStringLiteral("LPT3"), QStringLiteral("LPT4"), QStringLiteral("USB")};
const QStringList kFontes = {QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                             QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),
                             QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                             QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                             QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                             QStringLiteral("26")};
// The order and first letters both matter: FormCreate selects index 0 for "S" and 1 otherwise, and
// Valores stores the first letter of the chosen text, "S" or "N".
const QStringList kSimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};

// Replaces the whole content of the file with the given lines. The message for the user names the
// file and the cause; erro may be null.
bool salva(const QString &arquivo, const QStringList &linhas, QString *erro)
{
    files::LinesFile f = files::LinesFile::open(arquivo);
    f.setLines(linhas);
    QString motivo;
    if (f.save(&motivo))
        return true;
    if (erro)
        *erro = QStringLiteral("Não foi possível gravar %1\r\n%2").arg(arquivo, motivo);
    return false;
}
} // namespace

// Printers come first because Carrega takes the first entry as the default destination. With none
// installed, that default is "Informa porta".
QStringList DestinosCupom()
{
    QStringList d = print::Impressoras();
    d << QStringLiteral("Informa porta") << QStringLiteral("Nao Imprimir") << QStringLiteral("Visualizar");
    return d;
}

ValoresSetCup ValoresSetCup::Carrega(const QStringList &destinos)
{
    ValoresSetCup v;
    const files::LinesFile tec = files::LinesFile::open(kTecprima);
    if (kPortasMini.contains(tec.line(0)))
        v.portaMini = tec.line(0);
    v.enderecoRede = files::LinesFile::open(kImprede).line(0);
    const files::LinesFile ar = files::LinesFile::open(kAr5461);
    bool numero = false;
    // The number is parsed just to check it; the text itself is kept, so leading zeros such as
    // those of the default "00" survive.
    regional::toInt(ar.line(0), &numero);
    if (ar.exists() && numero)
        v.numero = ar.line(0);
    v.destino = destinos.value(0);

    const files::LinesFile c = files::LinesFile::open(kCupomIni);
    if (c.exists()) {
        v.linha0 = c.line(0).trimmed();
        v.linha1 = c.line(1).trimmed();
        v.tipo = c.line(2).trimmed();
        v.verificaEstoque = c.line(4).trimmed();
        v.linha5 = c.line(5).trimmed();
        v.layout = c.line(6).trimmed();
        v.imprimeCliente = c.line(7).trimmed();
        v.modo = c.line(8).trimmed();
        v.destino = c.line(9);
        v.fonte = c.line(10);
        v.compacto = c.line(12) == QLatin1String("Sim") ? QStringLiteral("Sim") : QStringLiteral("Nao");
        v.pularLinha = c.line(13).trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        v.porta = c.line(14);
        // A feed that is not one of the list's positions keeps the first.
        bool ok = false;
        const int avanco = regional::toInt(c.line(15).trimmed(), &ok);
        // Writing the parsed number back gives a plain digit that FormCreate can use directly as a
        // list index. A stored "9" parses but exceeds 7, so it becomes "0".
        v.avanco = (!c.line(15).isEmpty() && ok && avanco >= 0 && avanco <= 7) ? QString::number(avanco)
                                                                                 : QStringLiteral("0");
        v.vias = c.line(16);
        v.fonteTela = c.line(17);
        v.removerLogo = c.line(18).trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    }
    // These last checks run on defaults and file values alike, so the screen and Grava get values
    // from the known sets.
    if (v.vias != QLatin1String("1") && v.vias != QLatin1String("2"))
        v.vias = QStringLiteral("1");
    // ComboBox4 offers two choices, so a stored "3" becomes "1".
    if (v.modo != QLatin1String("1") && v.modo != QLatin1String("2"))
        v.modo = QStringLiteral("1");
    // "O", "D" and "B" are merged into "T"; other values, such as the default "M", pass unchanged.
    if (v.tipo == QLatin1String("O") || v.tipo == QLatin1String("D") || v.tipo == QLatin1String("B"))
        v.tipo = QStringLiteral("T");
    v.verificaEstoque = v.verificaEstoque == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    v.imprimeCliente = v.imprimeCliente == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    return v;
}

// The order here is the file format, counted from 0: Carrega reads by the same positions,
// DestinoTexto::DoCupom takes the modo from 8, and TFormVisao takes the printer from 9. A value
// inserted in the middle would shift all those after it, so a new one belongs at the end.
QStringList ValoresSetCup::LinhasCupom() const
{
    return {linha0, linha1, tipo, QStringLiteral("V"), verificaEstoque, linha5, layout, imprimeCliente, modo,
            destino, fonte, QStringLiteral("EDIT6"), compacto, pularLinha, porta, avanco, vias, fonteTela, removerLogo};
}

bool ValoresSetCup::Grava(QString *erro) const
{
    // Stops at the first failure, so erro describes that file, and the files written before it
    // keep their new content. Cupom.INI goes last: if ar5461.INI fails, the first two are already
    // new while Cupom.INI is still the old one.
    return salva(kImprede, {enderecoRede}, erro) && salva(kTecprima, {portaMini, QStringLiteral("G")}, erro)
           && salva(kAr5461, {numero}, erro) && salva(kCupomIni, LinhasCupom(), erro);
}

TFormSetCup::TFormSetCup(QWidget *parent) : QDialog(parent), ui(new Ui::TFormSetCup)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(560, 430);
    emolduraCaixa(ui->Moldura, Qt::black, 3);
    pintaCabecalho(ui->Panel1, QColor(43, 87, 154));
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPixelSize(21);
    titulo.setBold(true);
    ui->Label1->setFont(titulo);
    ui->Label1->setStyleSheet(QStringLiteral("color: white;"));
    ui->ComboBox2->addItems(kSimNao);
    ui->ComboBox3->addItems(kSimNao);
    // The leading digit is the value stored in modo; Valores cuts the text to that one character,
    // so "2 Papel A4" gives "2".
    ui->ComboBox4->addItems({QStringLiteral("1 cupom"), QStringLiteral("2 Papel A4")});
    ui->ComboBox5->addItems(kFontes);
    ui->ComboBox6->addItems(kSimNao);
    for (int i = 0; i <= 7; ++i)
        ui->ComboBox7->addItem(QString::number(i));
    ui::EnterAsTab::install(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormSetCup::Timer1Timer);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormSetCup::BitBtn1Click);
    // Must follow the filling of the lists above, because selecting an index in an empty combo box
    // has no effect.
    FormCreate();
    Timer1->start();
}

TFormSetCup::~TFormSetCup()
{
    delete ui;
}

void TFormSetCup::FormCreate()
{
    const QStringList destinos = DestinosCupom();
    ui->ComboBox1->addItems(destinos);
    m_valores = ValoresSetCup::Carrega(destinos);
    ui->ComboBox1->setCurrentText(m_valores.destino);
    ui->Edit1->setText(m_valores.porta);
    ui->ComboBox2->setCurrentIndex(m_valores.verificaEstoque == QLatin1String("S") ? 0 : 1);
    ui->ComboBox3->setCurrentIndex(m_valores.imprimeCliente == QLatin1String("S") ? 0 : 1);
    ui->ComboBox4->setCurrentIndex(m_valores.modo == QLatin1String("1") ? 0 : 1);
    ui->ComboBox5->setCurrentText(m_valores.fonte);
    ui->ComboBox6->setCurrentIndex(m_valores.pularLinha == QLatin1String("S") ? 0 : 1);
    ui->ComboBox7->setCurrentIndex(m_valores.avanco.toInt());
    // Sets the port field's state at once, without waiting a second for the first tick.
    Timer1Timer();
}

// Polled each second rather than tied to the combo box, so the port field may follow a new choice
// with a short delay.
void TFormSetCup::Timer1Timer()
{
    ui->Edit1->setEnabled(ui->ComboBox1->currentText() == QLatin1String("Informa porta"));
}

ValoresSetCup TFormSetCup::Valores() const
{
    // Starting from the loaded values keeps those the screen doesn't show, such as tipo, layout
    // and vias; a default-built object would reset them in the file.
    ValoresSetCup v = m_valores;
    v.destino = ui->ComboBox1->currentText();
    v.porta = ui->Edit1->text();
    v.verificaEstoque = ui->ComboBox2->currentText().left(1);
    v.imprimeCliente = ui->ComboBox3->currentText().left(1);
    v.modo = ui->ComboBox4->currentText().left(1);
    v.fonte = ui->ComboBox5->currentText();
    v.pularLinha = ui->ComboBox6->currentText().left(1);
    v.avanco = ui->ComboBox7->currentText();
    return v;
}

void TFormSetCup::BitBtn1Click()
{
    QString erro;
    if (!Valores().Grava(&erro)) {
        // Nothing is lost: the screen stays open with every choice.
        MostraMensagem(QStringLiteral("ATENÇÃO"), erro, QStringLiteral("1"), QStringLiteral("1"));
        return;
    }
    accept();
}
