// The statement importers besides CFONB 120, without windows: OFX files read tag by tag into the memo, QIF
// files converted into CFONB 120 records that AjoutReleve then reads, and the text exports of banks read
// with a layout of KEL_BANQUE_INTERFACE. Their windows hold the bank, the dates and the balances, and call
// these rules.
//
// Every reader takes outside text: a bad record or transaction costs itself (a line in the error list),
// never the file, except where the format's structure is broken (an OFX file without its tags), which
// stops that file with a business error (EGestion) before anything is filed.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TListeErreurs;

// The bank account a statement is filed for (the chosen row of the commons' BANQUE).
struct TBanqueReleve {
  std::string Etab, Guichet, Compte, IBAN, Swift, Jnl;
};

// A statement ready to be filed for the open firm and dossier.
struct TReleveADeposer {
  TBanqueReleve Banque;
  TDateTime Debut = 0, Fin = 0;
  Currency SoldeInitial, SoldeFinal;
  std::string NomFic;
  TStringList Memo;
};

// Adds the KEL_BANQUE row (KEL_AVANC -1, not transferred, free) and returns its code.
int32_t CreerReleveDossier(const TReleveADeposer& R);
// Completes the account's open statement of the open dossier when there is one (its period widened with the
// balances of the file, the lines it does not hold yet appended, KEL_AVANC -1), else files a new one; returns
// the code, or 0 when that statement already holds every line (nothing is written).
int32_t CompleterReleveDossier(const TReleveADeposer& R);

// ---- OFX ----------------------------------------------------------------------------------------------------
struct TResultatOFX {
  TDateTime Debut = 0, Fin = 0;
  TStringList Memo;
  Currency Mouvements;  // credits less debits
  bool SansOperation = false;
};
// The statement of an OFX text (one line or many). EGestion with the Part's "Fichier incorrect : ..." message
// for a broken structure or more than 5000 transactions. A transaction whose amount is no number is left out
// and reported in Erreurs.
TResultatOFX LireOFX(const std::string& Texte, TListeErreurs& Erreurs);
// Reads the file, files the statement (new, or completing the open one when Completer) and reports the
// balance check in Erreurs. False when nothing was filed (a structure error is then shown as a warning; a
// statement already filed, from the same day with the same opening balance, or one whose lines the open
// statement already holds, is a "(REJ) ... déjà présent" line). Completing, the open statement it adds to is
// judged by its lines only, whatever day it starts.
bool ImporterFichierOFX(const std::string& Chemin, const TBanqueReleve& Banque, Currency SoldeInitial,
                        Currency SoldeFinal, const std::string& SoldeInitialSaisi, const std::string& SoldeFinalSaisi,
                        bool Completer, TListeErreurs& Erreurs);

// ---- QIF ----------------------------------------------------------------------------------------------------
// The CFONB 120 records of a QIF text (lines in the file's order): the transactions of its account-register
// sections ("!Type:Bank", "Cash", "CCard", "Oth A", "Oth L", "Invst"; the whole file when it has no "!Type:"
// line) in date order, one "01" a day (the first with SoldeInitial) and one "07" after that day's "04" and
// "05" records. Other sections are skipped, one "(AVE)" line a kind; a transaction that cannot be read (no
// date or a wrong one, no amount or a wrong one, no final "^") is left out with a "(REJ)" line naming the
// file's line and text. A file holding a date that reads only month first ("01/15/2024") is written month/day:
// it gives no record, and one "(REJ)" line naming that date in place of what its reading reported.
TStringList ConvertirQIFEnCFONB(const TStringList& Lignes, const TBanqueReleve& Banque, Currency SoldeInitial,
                                TListeErreurs& Erreurs);
// Converts the file into a work file of the user's temporary folder and imports it with AjoutReleve.
void ImporterFichierQIF(const std::string& Chemin, const TBanqueReleve& Banque, Currency SoldeInitial, bool AjoutLigne);

// ---- Text layouts ------------------------------------------------------------------------------------------
struct TInterfaceTexte {
  std::string Code, Libelle, Separateur = ";", FormatDate;
  int32_t Entete = 0, Date = 0, LibelleCol = 0, Debit = 0, Credit = 0, Piece = 0, DateValeur = 0, CodeOperation = 0;
};
// The layout of that code in KEL_BANQUE_INTERFACE; EGestion "Interface "%s" non trouvée !" when there is none.
TInterfaceTexte LireInterfaceTexte(const std::string& Code);
// The records of a text file's lines (the ANSI code page already read): heading lines skipped, quoted
// separators made blanks, quoted line breaks joined. Each record as its fields.
std::vector<TStringList> EnregistrementsTexte(const TStringList& Lignes, const TInterfaceTexte& I);
// The preview of a text file for the layout window: every physical line, heading lines included, split at the
// separator (";" or "TAB") after its quotes were read as a record's are, without joining lines.
std::vector<TStringList> ApercuFichierTexte(const std::string& Chemin, const std::string& Separateur);
// The memo lines of the records; bad records reported in Erreurs and skipped. Mouvements: credits less debits.
TStringList LireFichierTexte(const TStringList& Lignes, const TInterfaceTexte& I, Currency& Mouvements,
                             TListeErreurs& Erreurs);
// Reads the file and files it as one new statement of the open dossier, with the balance check; the code.
int32_t ImporterFichierTexte(const std::string& Chemin, const TInterfaceTexte& I, const TReleveADeposer& Modele,
                             const std::string& SoldeInitialSaisi, const std::string& SoldeFinalSaisi,
                             TListeErreurs& Erreurs);

}  // namespace kel
