// Draws the delivery screen on the demo shop with two open orders, the first
// with its lines, courier and district, and saves the picture, under Xvfb
// for the docs:
//   xvfb-run -s "-screen 0 1366x768x24" ./captura_delivery delivery.png
#include "core/nucleo/Sessao.h"
#include "customers/delivery/UnitPedDelivery.h"
#include "platform/regional/Regional.h"
#include "tests/sale/apoio/LojaCaptura.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("uso: captura_delivery arquivo.png");
        return 2;
    }
    LojaCaptura loja;
    if (!loja.abre())
        return 1;
    db::Connection &c = loja.logon.Conecta;
    for (const char *s : {"insert into DELICAD (ID, CODIGO, NOME) values (0, 1, 'JOAO MOTOBOY')",
                          "insert into ENTREGA (ID, BAIRRO, TAXA) values (0, 'CENTRO', 5.5)"})
        if (!c.ExecuteDirect(QString::fromLatin1(s))) {
            qCritical("%s", qPrintable(c.LastError()));
            return 1;
        }
    Logon->Valores.caixa = 3;
    QString erro;
    int primeiro = 0;
    const struct {
        int fone;
        const char *nome;
        const char *hora;
    } pedidos[] = {{33334444, "MARIA DA SILVA", "10:30:15"}, {55556666, "JOSE DOS SANTOS", "10:42:03"}};
    for (const auto &p : pedidos) {
        regional::Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime::fromString(QString::fromLatin1(p.hora))));
        ClienteEntrega cli;
        int id = 0;
        if (!ClienteDoTelefone(c, p.fone, &cli, &erro) || !AbrePedidoEntrega(c, p.fone, QString::fromLatin1(p.nome), &id, &erro)) {
            qCritical("%s", qPrintable(erro));
            return 1;
        }
        if (!primeiro)
            primeiro = id;
    }
    IncluiItem(c, primeiro, "000002", "2", "", &erro);
    IncluiItem(c, primeiro, "000003", "1", "BEM EMBALADO", &erro);
    IncluiItem(c, primeiro, "000007", "6", "", &erro);
    AtribuiEntregador(c, primeiro, 1, &erro);
    c.ExecuteDirect(QStringLiteral("update DELIVERE set MOTOBOY = (select first 1 ID from DELICAD), "
                                   "ENTREGA = (select first 1 ID from ENTREGA), STATUS = 'PRUDUCAO' where ID = %1").arg(primeiro));

    TFormPedDelivery f(SessaoDoPrograma());
    f.Recarrega(primeiro);
    return LojaCaptura::salva(app, f, QString::fromLocal8Bit(argv[1]));
}
