// The start-up's floor: the least a start to a login can do, as a program of
// its own (bench_inicio runs it beside the program and times both alike).
// The application object, the two attachments the program makes (the main
// database and the terminal's local one, embedded engine, the same user and
// character set), made through the Firebird client library, and a login's
// dialog (two captions, two fields, two buttons) shown and taken through its
// events as the program shows its login. Once the dialog is up it writes
// "UP" on the error output, as the program's unanswered login writes its
// warning there, and ends.
//
//   bench_inicio_piso <main database file> <local database file>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <firebird/Interface.h>

#include <cstdio>

using namespace Firebird;

namespace {

IAttachment *anexa(IMaster *mestre, ThrowStatusWrapper &st, const char *arquivo)
{
    IXpbBuilder *dpb = mestre->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_password, "brinquedo");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *a = mestre->getDispatcher()->attachDatabase(&st, arquivo, dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: bench_inicio_piso <main database file> <local database file>\n");
        return 2;
    }
    QApplication app(argc, argv);

    IMaster *mestre = fb_get_master_interface();
    ThrowStatusWrapper st(mestre->getStatus());
    IAttachment *principal = nullptr, *local = nullptr;
    try {
        principal = anexa(mestre, st, argv[1]);
        local = anexa(mestre, st, argv[2]);
    } catch (const FbException &e) {
        char texto[1024];
        mestre->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        fprintf(stderr, "%s\n", texto);
        return 1;
    }

    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Acesso ao sistema"));
    auto *grade = new QGridLayout(&dialogo);
    grade->addWidget(new QLabel(QStringLiteral("USUÁRIO"), &dialogo), 0, 0);
    grade->addWidget(new QLineEdit(&dialogo), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("SENHA"), &dialogo), 1, 0);
    auto *senha = new QLineEdit(&dialogo);
    senha->setEchoMode(QLineEdit::Password);
    grade->addWidget(senha, 1, 1);
    grade->addWidget(new QPushButton(QStringLiteral("Sair"), &dialogo), 2, 0);
    grade->addWidget(new QPushButton(QStringLiteral("Confirmar"), &dialogo), 2, 1);
    dialogo.show();
    dialogo.activateWindow();
    QCoreApplication::processEvents();
    fprintf(stderr, "UP\n");
    fflush(stderr);

    principal->detach(&st);
    local->detach(&st);
    return 0;
}
