// The loading steps of the add-back and deduction forms (see CasesFormulaireIS.h).
#include "yearend/corporatetax/addbacks/CasesFormulaireIS.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"

namespace kel {

// Loads the boxes of the two add-back forms in steps that build on one another: the groupings are
// computed into a table of the temporary database, their amounts are read back, then entered boxes
// are checked against their stored lines. LancerRegroupementsIS has to run first, since it fills
// and refreshes the table MontantRegroupementIS reads. The checks raise one counter owned by the
// caller, which MessageVerificationIS turns into the final message.
Currency ValeurSaisieIS(const std::string& RegCode) { return LireValeurExtraComptable(CodeStatRegroupement(RegCode), 0, -1); }

bool MontantRegroupementIS(const std::string& Table, const std::string& RegCode, Currency& Montant) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT N FROM %s WHERE REG_CODE = %s", Table, KELValSQLJet::Instance().Texte(RegCode).c_str()));
  if (q->Eof()) return false;
  const TField& n = q->FieldByName("N");
  // A row whose N is null still returns true, so the caller takes over a blank; without a row
  // Montant is left untouched.
  Montant = n.IsNull() ? MontantNonRenseigne : n.AsCurrency();
  return true;
}

void LancerRegroupementsIS(TGenerationES& Generation, std::span<TEtatCaseIS> Etats, bool PasEditionTIQR,
                           TPeriodes (*Periodes)()) {
  for (TEtatCaseIS& e : Etats) e.SaisiAVerifier = e.CalculeAVerifier = e.DetailDifferent = false;
  if (!PasEditionTIQR) Generation.SetPeriodes(Periodes());
  Generation.FMillesime = NumeroMillesimeCerfaIS();
  Generation.Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
}

void ChargerCaseSaisieIS(TEtatCaseIS& Etat, const TCaseFormulaireIS& Case, const char* Formulaire,
                         const std::function<void(Currency Valeur, bool& MtCompAff)>& AfficherSaisi, int& NbSomVerif) {
  bool mtCompAff = false;
  const Currency v = ValeurSaisieIS(Case.RegCode);
  if (v == MontantNonRenseigne) {
    Etat.Saisi = MontantNonRenseigne;
    const Currency t = TotalLigneImpotSociete(Case.Ref, Formulaire);
    // Etat.Calcule must already be loaded here. Lines totalling 500 against a computed 450 mark
    // the box; a box without lines gives a blank total and stays unmarked.
    if (t != MontantNonRenseigne && t != Etat.Calcule) mtCompAff = true;
  } else {
    AfficherSaisi(v, mtCompAff);
  }
  if (mtCompAff) {
    Etat.CalculeAVerifier = true;
    ++NbSomVerif;
  }
}

void ComparerSaisiIS(TEtatCaseIS& Etat, Currency Total, Currency Montant, bool& MtCompAff, int& NbSomVerif) {
  // A total of 300 against an entered 250 counts one sum; against a blank it only sets MtCompAff
  // and leaves the counting to the caller.
  if (Total == Montant) return;
  if (Montant != MontantNonRenseigne) {
    Etat.SaisiAVerifier = true;
    ++NbSomVerif;
  } else {
    MtCompAff = true;
  }
}

std::string MessageVerificationIS(int NbSomVerif, bool PasEditionTIQR) {
  return NbSomVerif > 0 && PasEditionTIQR ? Format("Pensez à vérifier %d somme(s) !", NbSomVerif) : std::string();
}

}  // namespace kel
