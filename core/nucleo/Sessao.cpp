#include "core/nucleo/Sessao.h"

QString LoginOk = QStringLiteral("N");
QString LoginNome;
QString LoginMaster;
int MascaraAcesso = 0;
QString Autorizado = QStringLiteral("N");
QString UsuarioAutorizador;

QString NomeEmpresa;
QString EnderecoEmpresa;
QString CidadeEmpresa;
QString EstadoEmpresa;
QString CnpjEmpresa;
QString IEEmpresa;

QString CodTerminal = QStringLiteral("01");


QString TemPermissao(int mascara, int bit)
{
    if (mascara < 0 || mascara > 16383)
        return QStringLiteral("N");
    if (bit <= 0 || (bit & (bit - 1)) != 0 || bit > 8192)
        return QStringLiteral("N");
    return (mascara & bit) ? QStringLiteral("S") : QStringLiteral("N");
}

#include <QCoreApplication>
#include <QThread>

namespace {
bool g_encerrado = false;
}

void EncerraPrograma(int codigo)
{
    g_encerrado = true;
    // Leaves every running event loop, the modal ones included. Before the
    // main loop runs (during the login) the flag alone ends the start.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(codigo);
}

bool ProgramaEncerrado()
{
    return g_encerrado;
}

void RetomaPrograma()
{
    g_encerrado = false;
}
