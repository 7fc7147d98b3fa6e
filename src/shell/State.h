#pragma once

#include "shell/clsFileINI.h"

#include <QString>
#include <QVariant>

namespace shell {

// The program-wide values every window shares, written and read on the user-interface thread only.
// Names are those every part of the program uses; "none" is empty text, 0 or false.
struct State {
    // Current application
    qint32 gNumDoma = 0;
    QString gGrupOpe;
    QString gOperatore;
    QString gDenominazioneOP;
    qint16 gDomanda = 0;
    QString gProv;
    QString gDesProv;
    bool gDomandaStampata = false;
    QString gFiltroOperatore;

    // Installation and configuration
    QString gTipoInstallazione; // "StandAlone" or "Multiutenza"
    QString gVersione;          // "SERVER" or "CLIENT"
    QString gDatabase;
    QString gNFileDB;
    QString gPathApp; // program folder with a trailing "/"
    QString gFileHelp;
    QString gNomeServer;
    QString gPwdServer;   // never logged or shown
    QString gURLServizio; // address of the service request under way, never with the account text
    QString gServizio;    // its service part, shown in messages
    bool gInstallazione = false;
    bool gPrimaInstallazione = false;
    clsFileINI gIni;

    // Hand-over values between windows
    bool gEmailValida = false;
    bool gNumRegOttenuto = false;
    QString gComponenteVai;
    bool gComponenteVaiOK = false;
    QVariant gComuneSelCod;
    QVariant gComuneSelDenom;
    QVariant gComuneSelSigProv;
    QString gStatoSelCod;
    QString gStatoSelDenom;
    QVariant gOptSottolinea;
    QVariant gOptAumenta;
    bool gOptCambia = false;
    QString gPFA;
    QString gPFAcopia;
    QString gComponente;
    QString gDenComponente;
    QString gFiltroSede;
    QString gFormChiamante;
    // Plan pickers (section 2)
    QString gAtecoSelCod;
    QString gAtecoSelSezione;
    QString gSedeAccrGrupOpe;
    QString gSedeAccrOperatore;
    QString gSedeAccrComponente;
    // Association member and seat pickers
    QString gGrupOpeSel;
    QString gOperatoreSel;
    QString gSedeSelPrec;
    QString gTipoErogazionePrec;
    bool gCapofilaSel = false;
    QString gSedeSel;
    QString gTipoErogazioneSel;

    // Printing and transmission
    QString gModoStampa;
    QString gTipoStampa;
    bool gStampaDefinitivaEseguita = false;
    bool gNessunCorso = false; // the seat choice for printing found no course
    qint32 gRitardoStampa = 0; // pause after each printed sheet, in milliseconds
    QString gCorsoCorrente;    // code of the course on screen in the course window
    QString gEmail;            // contact e-mail address written into the transmission file
    QString gNomeFileTrasm;    // name (no folder) of the transmission file last written; empty after a failure
    QString gTestoFileTrasm;   // the text of that file as uploaded

    // Support request
    QString gNomeZipAssistenza;   // full path of the last support archive
    QString gParametriAssistenza; // query text of the last support form opened

    // Reference data and downloads
    bool gInstallaTabelle = false;
    QString gModoScarico;
    QString gParametriScarico; // body of the company download request
};

State& state();
// Back to the values of a program that has just started (tests).
void resetState();

} // namespace shell
