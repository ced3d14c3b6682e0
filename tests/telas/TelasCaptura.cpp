#include "tests/telas/TelasCaptura.h"

#include "app/TelasPrograma.h"
#include "core/impressao/UnitVisao.h"
#include "core/nucleo/Login.h"
#include "core/nucleo/Sessao.h"
#include "core/nucleo/Telas.h"
#include "core/nucleo/UnSenha.h"
#include "core/nucleo/UnitAcessos.h"
#include "core/nucleo/UnitErro.h"
#include "core/nucleo/uMensInput.h"
#include "core/nucleo/uMensagem.h"
#include "platform/ui/Modal.h"
#include "sale/caixa/UnitFecDiaPag.h"
#include "sale/caixa/UnitLimSangria.h"
#include "sale/caixa/UnitSangria.h"
#include "sale/caixa/UnitVerCaixa.h"
#include "sale/entrada/UnitGradeVen.h"
#include "sale/fechamento/UnitVendaRapida.h"
#include "sale/prazo/UnitFecVenPraz.h"
#include "tests/support/TestSupport.h"

#include <QApplication>

bool PreparaLojaDasTelas(testsupport::TempRoot &root, TLogon &logon, QString *erro)
{
    root.write("c/kestrum/tamsa/cupom.ini", "S\r\nS\r\nM\r\nV\r\nN\r\n15\r\nN\r\nN\r\n1\r\n");
    *erro = testsupport::createShopDatabases(root);
    if (!erro->isEmpty())
        return false;
    logon.ServidorCliente = [] { return QStringLiteral("nil"); };
    if (!logon.DataModuleCreate()) {
        *erro = QStringLiteral("as bases da loja não abriram");
        return false;
    }
    logon.ConLocal.ExecuteDirect(QStringLiteral("update CONTCAIXA set CAIXA = 12"));
    LoginNome = QStringLiteral("MASTER");
    LoginMaster = QStringLiteral("S");
    logon.Valores = {LoginNome, LoginMaster, 1, 0};
    MascaraAcesso = 3839;
    NomeEmpresa = QStringLiteral("MERCADINHO BOA VISTA LTDA");
    return true;
}

void RegistraTelasDasCapturas()
{
    RegistraTelasPrograma();
    // Screens reached from others (login, boxes, the sale's closings), shown
    // here on their own.
    RegistraForm<TFormVisao>(QStringLiteral("TFormVisao"));
    RegistraForm<TFormProtecao>(QStringLiteral("TFormProtecao"));
    RegistraForm<TFormAcessos>(QStringLiteral("TFormAcessos"));
    RegistraForm<TFormErro>(QStringLiteral("TFormErro"));
    RegistraForm<TFormMensInput>(QStringLiteral("TFormMensInput"));
    RegistraForm<TFormMensagem>(QStringLiteral("TFormMensagem"));
    RegistraForm<TFormFecDiaPag>(QStringLiteral("TFormFecDiaPag"));
    RegistraForm<TFormLimSangria>(QStringLiteral("TFormLimSangria"));
    RegistraForm<TFormSangria>(QStringLiteral("TFormSangria"));
    RegistraForm<TFormVerCaixa>(QStringLiteral("TFormVerCaixa"));
    // Without a sale (and the grid picker without a product).
    RegistraTela(QStringLiteral("TFormGradeVen"), [] {
        TFormGradeVen f(ConexaoDaSessao(), ProdutoComGrade{}, QApplication::activeWindow());
        ui::showModal(&f);
    });
    RegistraTela(QStringLiteral("TFormVenRapida"), [] {
        TFormVenRapida f(SessaoDoPrograma(), nullptr, QApplication::activeWindow());
        ui::showModal(&f);
    });
    RegistraTela(QStringLiteral("TFormFecVenPraz"), [] {
        TFormFecVenPraz f(SessaoDoPrograma(), nullptr, QApplication::activeWindow());
        ui::showModal(&f);
    });
}
