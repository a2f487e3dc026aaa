// Shared questions about the entries of the open dossier: is a piece or invoice number already used in its
// exercise, which entry carries a reference, the balance of an account over a period or in the journals of
// nature 0, how many lines lie on each side of the exercise end, the earlier balances of an account; the copy
// of entry lines to the clipboard, and the rebuild of a temporary table. The journal getters are in
// ContexteEcritures.h.
//
// Statements are written in the Jet dialect on the dossier's accounting database ("DB_D_COMPTA"), which the
// data layer adapts to the dossier's engine; every text from outside reaches them as an escaped literal or a
// bound parameter (a "*" in an account or reference pattern keeps its wildcard meaning). Failures pass on to
// the caller, except in NumeroPieceExiste. Main thread only, except NumeroPieceUtilise and
// ConnecterBaseThread on a worker's own database object.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/TKELDAL.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

// The piece number (the invoice number when the dossier numbers invoices and ForcerPiece is false) is used
// by a line dated in the exercise that holds LaDate (exercise N ending at the revision date), leaving the
// entry EcrCodeExclu aside (when >= 0), in the journal and on the account when given. Run on Base when given,
// else on "DB_D_COMPTA". A blank piece gives false without a statement; a failing statement is sent as an
// information report and gives false: this never raises.
bool NumeroPieceExiste(const std::string& Piece, const std::string& Journal, int32_t EcrCodeExclu,
                       const std::string& Base, bool ForcerPiece, const std::string& Compte, TDateTime LaDate);

// The question NumeroPieceExiste asks, gathered on the main thread (the exercise and the invoice numbering
// are dossier state), so that a worker may ask it on a database object of its own.
struct TQuestionNumeroPiece {
  std::string Piece, Journal, Compte;
  int32_t EcrCodeExclu = -1;
  bool ColonneFacture = false;  // LE_FACTURE rather than LE_PIECE
  TDateTime Debut = 0, Fin = 0;
};
TQuestionNumeroPiece QuestionNumeroPiece(const std::string& Piece, const std::string& Journal, int32_t EcrCodeExclu,
                                         bool ForcerPiece, const std::string& Compte, TDateTime LaDate);
// The answer on Base, from any thread that owns Base; a blank piece gives false; a failing statement raises.
bool NumeroPieceUtilise(TKELDataBase& Base, const TQuestionNumeroPiece& Question);

// What a worker needs to open its own connection to the open dossier's accounting database: the file, its
// password, the firm and dossier codes and the dossier's engine. Gathered on the main thread.
struct TConnexionComptaThread {
  std::string Fichier, MotDePasse, CodeCabinet, CodeDossier;
  TTypeMoteurKEL TypeMoteur;
};
TConnexionComptaThread ConnexionComptaThread();
// A database object named Alias on the dossier's engine, not connected yet (main thread: the name goes into
// the registry of aliases); ConnecterBaseThread connects it from the worker.
std::unique_ptr<TKELDataBase> CreerBaseThread(const std::string& Alias, const TConnexionComptaThread& Connexion);
void ConnecterBaseThread(TKELDataBase& Base, const TConnexionComptaThread& Connexion);

// An entry of the dossier is a simulation ("SIMU_" reference).
bool ExisteEcrituresSimulation();
// Nb[0]: the entry lines dated up to the end of exercise N; Nb[1]: those dated after it. With
// AvecAnalytique, the analytic rows of those lines.
void CompterLignesAvantApresFinExercice(bool AvecAnalytique, std::array<int32_t, 2>& Nb);
// The code of an entry whose reference is Reference (-1 when none, or for a blank reference). With
// CoteFinExercice, only entries on the side of the end of N where the revision works: after it when the
// revision date is past the end, else up to it.
int32_t ChercherEcritureParReference(const std::string& Reference, bool CoteFinExercice);
// Debit minus credit of the lines of Compte (a "*" pattern, or one account) dated up to DateFin and, when
// DateDeb is not 0, from DateDeb; outside the journals of nature 0 unless AvecNature0; of the entries whose
// reference is (or matches) Reference when given; leaving the account (or pattern) CompteExclu aside when
// given. 0 when no line.
Currency SoldeEcrituresPeriode(const std::string& Compte, bool AvecNature0, const std::string& Reference,
                               const std::string& CompteExclu, TDateTime DateDeb, TDateTime DateFin);
// Debit minus credit of the account's lines in the journals of nature 0.
Currency SoldeCompteJournauxNature0(const std::string& Compte);
// The account's balance of exercise N-n (1 to 4) as the dossier's balance table gives it; 0 when the
// account has no balance row.
Currency SoldeCompteNMoins(int32_t n, const std::string& Compte);
// The dossier holds a budget.
bool ExisteBudget();
// The reference starts with "RUZ-SFT-".
bool EstReferenceRUZ(const std::string& Reference);
// The reference is one of the suite's document scanning program (TORVIK): it begins with that program's
// 8-character prefix, "RUZ-SFT-", the mark EstReferenceRUZ tests.
bool EstReferenceLorvane(const std::string& Reference);
// The scanning program is installed. It is a component of the suite's Windows workstations with no build for
// this system, so the answer is false: its commands stay hidden and its references show only their picture.
bool LorvaneInstalle();

// The lines of the listed entries, one text line each (date, piece, account, label, lettering, "VRAI" or
// "FAUX" for an entry kept outside, debit, credit, VAT code, invoice, separated by TAB and ended by CR LF),
// in list order of the entries and line order within each, replace the clipboard's text (emptied for an
// empty list). At most 20000 entries are asked for per statement.
void CopierEcrituresPressePapier(const TListeEntier& Codes);
void CopierEcriturePressePapier(int32_t EcrCode);

// Drops the temporary table Table of the database Base (only a "TMP_" name) and runs each ";"-separated
// statement of Requetes on Base in order, the temporary database refreshed before and after.
void RecreerTableTemp(const std::string& Base, const std::string& Table, const std::string& Requetes);

}  // namespace kel
