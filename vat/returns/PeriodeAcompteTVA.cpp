// The month of a VAT instalment (see PeriodeAcompteTVA.h).
#include "vat/returns/PeriodeAcompteTVA.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"

namespace kel {

// Proposes and checks the month of a VAT instalment. DernierAcompteTVA finds the last one stored,
// its year and month feed the proposal, and ControlerPeriodeAcompteTVA judges the text typed,
// returning the refusal message.
std::string ProposerPeriodeAcompteTVA(TTypeTVA Type, bool AucunAcompte, int32_t AnneeDernier, int32_t MoisDernier,
                                      int32_t AnneeExercice) {
  const bool ca12 = Type == TTypeTVA::ttvaCA12, ca12a = Type == TTypeTVA::ttvaCA12A;
  if (AucunAcompte) return Format("%.2d/%.4d", ca12 ? 6 : ca12a ? 3 : 0, AnneeExercice);
  int32_t mois = MoisDernier + (ca12 ? 6 : ca12a ? 3 : 0);
  // June plus six falls on December, which becomes November.
  if (ca12 && mois == 12) mois = 11;
  int32_t annee = AnneeDernier;
  if (mois > 12) {
    // After a November instalment of the CA12, 17 becomes 11 + 6 - 11 = 6, June of the next year;
    // taking off 11 makes up for the shortened step. For the CA12A, December gives 12 + 3 - 12 =
    // 3.
    mois = ca12 ? MoisDernier + 6 - 11 : MoisDernier + 3 - 12;
    ++annee;
  }
  return Format("%.2d/%.4d", mois, annee);
}

bool DernierAcompteTVA(int32_t& Annee, int32_t& Mois) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CT_ANNEE, CT_MOIS FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE ORDER BY CT_ANNEE, CT_MOIS");
  bool trouve = false;
  // Rows come oldest first, so the last one read stays. Without rows both arguments keep their
  // values.
  for (q->First(); !q->Eof(); q->Next()) {
    Annee = q->Fields()[0]->AsInteger();
    Mois = q->Fields()[1]->AsInteger();
    trouve = true;
  }
  return trouve;
}

std::string ControlerPeriodeAcompteTVA(TTypeTVA Type, const std::string& Date) {
  int32_t mois = 0, annee = 0;
  TDateTime premier = 0;
  // The length is tested first, which makes the index and the cuts valid.
  const bool lu = Date.size() == 7 && Date[2] == '/' && TryStrToInt(Date.substr(0, 2), mois) &&
                  TryStrToInt(Date.substr(3, 4), annee) && TryEncodeDate(annee, mois, 1, premier) &&
                  premier >= EncodeDate(1899, 12, 30);
  if (!lu) return "La date indiquée est incorrecte !";
  if (Type == TTypeTVA::ttvaCA12) {
    // "03/2014" is accepted, "03/2015" refused.
    const bool recent = annee > 2014;
    const bool permis = recent ? (mois == 6 || mois == 11) : (mois == 3 || mois == 6 || mois == 9 || mois == 11);
    if (!permis)
      return std::string("Attention, le mois de génération doit correspondre uniquement au mois de ") +
             (recent ? "juin et novembre !" : "mars, juin, septembre et novembre !");
  }
  return std::string();
}

}  // namespace kel
