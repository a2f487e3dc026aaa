/*
 * Turns the stored items of a mode into printable groups in a single pass over one sorted query.
 * Each row is formatted, its amount computed, and the result added to the totals of the group
 * being filled. The notes are fetched afterwards, once per group.
 */
#include "yearend/prepaid/EditionConstateAvance.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "platformlink/U_ServicesGED.h"
#include "yearend/periodic/EditionChargePeriodique.h"
#include "yearend/prepaid/ListeConstateAvance.h"

namespace kel {

// The ratio is taken on the summed amounts, not averaged over the lines: 333.33 computed on a base
// of 1000 gives 33.33. The zero test prevents a division by zero.
Currency TTotalConstateAvance::Pourcentage() const {
  if (Montant == Currency()) return Currency();
  return KELFormater::ArrondiDecimal(Currency::DepuisDouble(Calcule.EnDouble() * 100.0 / Montant.EnDouble()), 2);
}

std::string TexteProratEdition(Currency Dividende, Currency Diviseur) {
  if (Dividende == Currency() && Diviseur == Currency()) return "";
  return KELValSQL::Monnaie(Dividende) + "/" + KELValSQL::Monnaie(Diviseur);
}

// The "/" is not counted: 30 and 365 make 5 characters and print at 8, while 1000 and 1095 make 8
// and print at 6.
int TailleProrataEdition(Currency Dividende, Currency Diviseur) {
  return KELValSQL::Monnaie(Dividende).size() + KELValSQL::Monnaie(Diviseur).size() < 8 ? 8 : 6;
}

std::vector<TGroupeEditionConstateAvance> LireEditionConstateAvance(TTypeConstateAvance Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CCA_CPT_REGUL, CPT_CODE, CCA_LIB, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, "
                              "CCA_MT_SAISIE_NM1, CCA_COCHER, ECR_GED, ECR_GED_NM1, ECR_GED_NP1 FROM CHARGE_CONSTATE_AVANCE WHERE %s ORDER BY CCA_CPT_REGUL, CPT_CODE, CCA_CODE",
                              ConditionModeConstateAvance(Mode)));
  std::vector<TGroupeEditionConstateAvance> groupes;
  const bool np1 = RevisionApresFinExercice();
  for (; !q->Eof(); q->Next()) {
    const std::string regul = Trim(q->FieldByName("CCA_CPT_REGUL").AsString());
    // Only the last group is compared, so the grouping depends on the query sorting by
    // CCA_CPT_REGUL first. Items without a regularisation account share a group with an empty
    // account.
    if (groupes.empty() || groupes.back().CompteRegul != regul) {
      groupes.emplace_back();
      groupes.back().CompteRegul = regul;
    }
    TGroupeEditionConstateAvance& g = groupes.back();
    TLigneEditionConstateAvance l;
    l.Compte = Trim(q->FieldByName("CPT_CODE").AsString());
    l.Cycle = CycleAffichageConstateAvance(l.Compte);
    // The links of the exercise and of the previous one, as the window shows them.
    l.Document = EstLienGEDDocument(q->FieldByName(np1 ? "ECR_GED_NP1" : "ECR_GED").AsString());
    l.DocumentNM1 = EstLienGEDDocument(q->FieldByName(np1 ? "ECR_GED" : "ECR_GED_NM1").AsString());
    l.Libelle = q->FieldByName("CCA_LIB").AsString();
    l.Montant = q->FieldByName("CCA_MT_SAISIE").AsCurrency();
    l.Pourcentage = q->FieldByName("CCA_POURCENTAGE").AsCurrency();
    const TProrata p{q->FieldByName("CCA_DIVIDENDE").AsCurrency(), q->FieldByName("CCA_DIVISEUR").AsCurrency()};
    l.Prorata = TexteProratEdition(p.Dividende, p.Diviseur);
    l.TaillePolice = TailleProrataEdition(p.Dividende, p.Diviseur);
    // Computed from the prorata, percentage and base by the same function as the list's total, so
    // both follow one rule.
    l.Calcule = CalculerMontantConstateAvance(p, l.Pourcentage, l.Montant);
    l.NM1 = q->FieldByName("CCA_MT_SAISIE_NM1").AsCurrency();
    l.Coche = q->FieldByName("CCA_COCHER").AsBoolean();
    // Every line counts twice, in the overall total and in one of the two partial ones, so
    // Selection and NonSelection add up to Total.
    for (TTotalConstateAvance* t : {&g.Total, l.Coche ? &g.Selection : &g.NonSelection}) {
      t->Montant += l.Montant;
      t->Calcule += l.Calcule;
      t->NM1 += l.NM1;
    }
    g.Lignes.push_back(std::move(l));
  }
  for (TGroupeEditionConstateAvance& g : groupes) g.Notes = NotesCompteEdition(g.CompteRegul);
  return groupes;
}

}  // namespace kel
