#pragma once
#include <QDialog>
#include <QStringList>

namespace Ui {
class TFormSetCup;
}
class QTimer;

// Every value of the receipt-printer set-up: Cupom.INI and the three option
// files kept beside it. Carrega applies the defaults and normalisations the
// screen shows; Grava writes the four files whole.
struct ValoresSetCup {
    // Cupom.INI
    QString linha0 = QStringLiteral("S"), linha1 = QStringLiteral("S"), tipo = QStringLiteral("M");
    QString verificaEstoque = QStringLiteral("N"), linha5 = QStringLiteral("15"), layout = QStringLiteral("N");
    QString imprimeCliente = QStringLiteral("N"), modo = QStringLiteral("1");
    QString destino, fonte = QStringLiteral("3"), compacto = QStringLiteral("Nao"), pularLinha = QStringLiteral("S");
    QString porta = QStringLiteral("LPT1"), avanco = QStringLiteral("0"), vias = QStringLiteral("1");
    QString fonteTela = QStringLiteral("6"), removerLogo = QStringLiteral("S");
    // Option files.
    QString portaMini = QStringLiteral("COM1"); // Tecprima.ini
    QString enderecoRede;                       // imprede.ini
    QString numero = QStringLiteral("00");      // ar5461.INI

    static ValoresSetCup Carrega(const QStringList &destinos);
    bool Grava(QString *erro) const;
    QStringList LinhasCupom() const;
};

// The destinations offered: the installed printers, then the three words.
QStringList DestinosCupom();

// "Configuração do Cupom": the only writer of Cupom.INI.
class TFormSetCup : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetCup(QWidget *parent = nullptr);
    ~TFormSetCup() override;

    Ui::TFormSetCup *ui;
    QTimer *Timer1;

    void FormCreate();
    void BitBtn1Click();
    void Timer1Timer();

    // What the screen would write now.
    ValoresSetCup Valores() const;

private:
    ValoresSetCup m_valores;
};
