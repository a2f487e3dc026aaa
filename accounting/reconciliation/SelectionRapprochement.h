// The rules of the bank reconciliation selection: the treasury codes offered by approach, the latest
// statement of a code, the checks of a new statement date, the unreconciliation of every statement from a
// date on and the deletion of an unfinished reconciliation. The selection window asks the questions and
// shows the messages these rules return.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/reconciliation/SoldesRapprochement.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TCodeTresorerie {
  std::string Code;
  std::string Lib;
};
// Journal approach: the treasury journals (nature 3); otherwise their distinct first frequent accounts, with the
// chart's label (empty when unknown). In code order.
std::vector<TCodeTresorerie> CodesTresorerie(TApprocheRapp Approche);
// "Aucun journal de trésorerie !" or "Aucun compte de trésorerie !".
std::string MessageAucunCodeTresorerie(TApprocheRapp Approche);

// The latest statement of a code (unfinished ones included); Code -1, the exercise start and 0 when none.
struct TDernierReleve {
  int32_t RbqCode = -1;
  TDateTime Date = 0;
  Currency Solde;
  bool EnCours = false;
};
TDernierReleve DernierReleve(const std::string& Code);
// The date of the latest statement of the code (validated ones only without EnCoursCompris); the exercise
// start when there is none.
TDateTime DernierRapp(const std::string& Code, bool EnCoursCompris);
// The statements of a code, latest first: date, balance, unfinished.
std::vector<std::tuple<TDateTime, Currency, bool>> RelevesCode(const std::string& Code);
// Whether RELEVE_BQ has a row (Code, Date).
bool ExisteReleveRapp(const std::string& Code, TDateTime Date);
// RBQ_CODE of the statement (Code, Date); -1 when none.
int32_t RbqCodeRapp(const std::string& Code, TDateTime Date);
// The document linked to a statement: its DAA_ID (-1 when none) and whether it goes in the annual file.
struct TDocumentReleveRapp {
  int32_t DaaId = -1;
  bool InclusDA = false;
};
TDocumentReleveRapp DocumentReleveRapp(int32_t RbqCode);
// The statement's document link written, removed (with its annual-file mark), or its annual-file mark turned.
void LierDocumentReleveRapp(int32_t RbqCode, int32_t DaaId);
void SupprimerLienDocumentReleveRapp(int32_t RbqCode);
void BasculerDossierAnnuelReleveRapp(int32_t RbqCode);
// RBQ_SOLDE of the statement (Code, Date); 0 when none.
Currency SoldeRapp(const std::string& Code, TDateTime Date);
// The item of the code list: "CODE - LIB (date | balance)", "En cours " before an unfinished statement's date,
// or "CODE - LIB (aucun rapprochement effectué)".
std::string LibelleCodeRapp(const TCodeTresorerie& Code);

// The verdict on a date: accepted, a question whose Yes accepts, or refused with a message.
struct TVerdictDateRapp {
  enum TNature { Accepte, Question, Refus } Nature = Accepte;
  std::string Message;
};
// Against the exercises: after N+1 refused, within N+1 asked, before the exercise start refused.
TVerdictDateRapp ControlerDateExerciceRapp(TDateTime Date);
// A new statement (not a resumption): after the code's latest statement accepted, on it asked whether to
// complete it, before it refused with its date.
TVerdictDateRapp ControlerDateNouveauRapp(const std::string& Code, TDateTime Date);

// Comma-separated lists of at most Taille codes.
std::vector<std::string> ListesParLotsRapp(const std::vector<std::string>& Codes, size_t Taille);
// Every line reconciled at Date or later for the code released and its statements from Date on deleted, in
// one write block. Mixed approach: every line of the entries that touch the account, 500 entries a statement.
void DerapprocherRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date);
// The lines held only by the unfinished statement RbqCode released; the row kept as a validated statement
// with no balance when some reconciled line still names it, deleted otherwise.
void SupprimerRappEnCours(int32_t RbqCode);
// Unfinished statement rows left dated 31/12/1899 are dropped.
void SupprimerRelevesParking();

}  // namespace kel
