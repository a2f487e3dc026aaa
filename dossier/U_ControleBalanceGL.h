// The agreement of the dossier's balance (BALANCE) with its general ledger (the entry lines): both balanced,
// and giving the same totals. The balance is kept from the entries movement by movement and can drift from
// them after an interrupted update or an import; this unit finds the gap and, when nobody else works in the
// dossier, completes the entries an interrupted update left unbalanced and rebuilds the balance; otherwise it
// tells the user to run an analysis. The dossier's opening runs the check and sets the accounting module's
// DesequilibreBalanceOuverture, which starts the control when a module is left. Also the exercise result read
// from the same balance, and whether a dossier's SIREN field holds letters.
//
// Totals are compared as money rounded to the cent, each row rounded before it is summed (by the query).
//
// Threads: everything runs on the main thread except the background control that
// ControlerSoldeBalanceEtGLSortiModule starts. That control reads the open dossier through a database
// object of its own, which is made and freed on the main thread (the registry of database objects belongs
// to it) and opened, used and closed only by the control's thread. The program has no message loop to
// bring the control's result back to the main thread, so the result waits for AttendreControle: the
// closing of the dossier calls it, as does the end of the batch run, so that no control outlives the
// dossier it reads and its correction (message boxes, balance rebuild) always runs on the main thread.
// One control runs at a time: a second start first waits for the running one (and its correction).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

enum TResultatControleBalanceGL : uint8_t {
  trbgOK,
  trbgBalanceDesequilibreeSurN,
  trbgBalanceDesequilibreeSurNp1,
  trgbGLDesequilibre,
  trbgBalanceEtGlDifferent,
  trbgBalancePublieeDifferent,
  trbgGLPublieDifferent
};

// Debit and credit of exercise N and of N+1, each rounded to the cent. The ledger's N+1 amounts are -1.
struct TTotauxControleBalanceGL {
  Currency DEB_N;
  Currency CRE_N;
  Currency DEB_NP1;
  Currency CRE_NP1;
};

class KELControleBalanceGL {
public:
  KELControleBalanceGL() = delete;

  // On "DB_D_COMPTA": the balance's N and N+1 gaps cancel out (a gap on N compensated on N+1 passes).
  static bool EstBalanceEquilibree();
  // On "DB_D_COMPTA": the ledger's debit equals its credit up to the end of exercise N.
  static bool EstGLEquilibre();
  // The ledger's and the balance's totals of the database of the alias, compared in the order: ledger
  // balanced, balance balanced on N, then on N+1, then the two agree on the debit or on the credit of N.
  // Query errors propagate.
  static TResultatControleBalanceGL ControlerSoldeBalanceEtGL(const std::string& DataBase);
  // On the open dossier: true when the ledger and the balance are balanced and agree, after the repairs
  // made when no other user is connected: an entry whose lines do not balance (an update cut short) gets a
  // line "Rééquilibrage d'écriture" on the waiting account 471 for its gap, and the balance is rebuilt from
  // the entries; each repair is told by an information message. Otherwise one of the three error boxes and
  // false.
  static bool CorrigerDesequilibre();
  static std::string ObtenirTexteErreur(TResultatControleBalanceGL Resultat);
  // When the accounting module's DesequilibreBalanceOuverture is set: starts the control of the open
  // dossier in the background and returns at once (see the file comment).
  static void ControlerSoldeBalanceEtGLSortiModule();
  // Waits for the background control, if any, frees its database object and, when it found a gap and the
  // dossier is still open, runs CorrigerDesequilibre here. A failure of the correction is written to the
  // report file instead of reaching the caller, so that the dossier can always be closed.
  static void AttendreControle();
  // A background control has been started and not yet waited for.
  static bool ControleEnCours();

private:
  static TTotauxControleBalanceGL ObtenirTotauxBalance(const std::string& Alias);
  static TTotauxControleBalanceGL ObtenirTotauxGrandLivre(const std::string& Alias);
};

// The result of the exercise from the balance: debit minus credit of the accounts of classes 6, 7 and 8
// (positive for a loss). With Revision, and the revision date inside the exercise before its end, the
// revision columns. The accounting module keeps the last result with its mode until it is invalidated.
Currency ResultatExercice(bool Revision);

class KELVerificationSignaletique {
public:
  KELVerificationSignaletique() = delete;

  // The dossier's SIREN field holds at least one ASCII letter: the open dossier's loaded record, or the
  // commons' DOSSIER row for any other firm and dossier (false when there is no such row).
  static bool SirenIDSP(const std::string& CodeCabinet, const std::string& CodeDossier);
};

}  // namespace kel
