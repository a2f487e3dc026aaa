// The corporate-tax entry (see EcritureIS.h).
#include "yearend/corporatetax/tax/EcritureIS.h"

#include <cmath>

#include "data/KELBdd.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"

namespace kel {

namespace {

// Tests that the row exists, whatever its value: a key stored without a value still counts, so the
// callers below also require the value to be above 0.
bool CleExiste(const std::string& Cle) {
  return KELBdd::CompterNbEnregRequete(kAliasRevisionDossierIS,
                                       "SELECT IB_CODE FROM IS_BDX WHERE IB_CODE = " + KELValSQLJet::Instance().Texte(Cle)) > 0;
}

}  // namespace

// The result has no cents, so amounts passed through it can be compared and summed exactly as the
// entry books them.
Currency ArrondirEuroIS(Currency Montant) { return Currency::DepuisEntier(KELFormater::Arrondi(Montant)); }

// The first pair whose base is above 0 supplies both base and rate; the pairs are not added
// together. With CGE_BASE 200000.40 and CGE_TAUX 5, the base becomes 200000 and the result 10000,
// whatever CTM_BASE holds.
Currency ContributionExceptionnelleIS() {
  double base = 0, taux = 0;
  if (CleExiste("CGE_BASE") && LireValeurTableIS("CGE_BASE") > 0) {
    base = static_cast<double>(KELFormater::Arrondi(LireValeurTableIS("CGE_BASE")));
    taux = LireValeurTableIS("CGE_TAUX");
  } else if (CleExiste("CTM_BASE") && LireValeurTableIS("CTM_BASE") > 0) {
    base = static_cast<double>(KELFormater::Arrondi(LireValeurTableIS("CTM_BASE")));
    taux = LireValeurTableIS("CTM_TAUX");
  }
  // The pair was chosen on its base alone, so a CGE base with a zero rate ends here at 0 without
  // CTM_BASE being tried.
  if (base == 0 || taux == 0) return Currency();
  return Currency::DepuisEntier(KELFormater::Arrondi(taux * base / 100));
}

// The order decides which message the user sees first: date, then journal, then amounts. The
// exceptional contribution does not count here, so it cannot justify an entry by itself.
std::string RefusEcritureIS(Currency Total, Currency Contribution, const std::string& SansEcriture) {
  if (DateRevision() == 0) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Trim(JournalRevision()).empty())
    return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  // The unset marker is tested before rounding because it is not an amount. A sum such as 0.30,
  // which rounds to 0, counts as nothing to book.
  const auto zero = [](Currency M) { return M == MontantNonRenseigne || ArrondirEuroIS(M) == Currency(); };
  if (zero(Total) && zero(Contribution)) return SansEcriture;
  return {};
}

// Refus is overwritten on each call and is empty on success. On refusal the function returns
// before touching Gen.
bool PreparerEcritureIS(TGenererEcritureAssistant& Gen, Currency Total, Currency Contribution, bool Exoneration,
                        std::string& Refus) {
  Refus = RefusEcritureIS(Total, Contribution, AucuneEcritureIS);
  if (!Refus.empty()) return false;
  const std::string cptIS = CompteCalculImpot("CPT_IS"), cptSupp = CompteCalculImpot("CPT_SUPP_IS"),
                    cptEtat = CompteCalculImpot("CPT_IMP_BEN"), cptExcep = CompteCalculImpot("CPT_CONTRIB_EXCEP_TM");
  // An unset amount becomes 0 here, so the tests below leave out its pair of lines and the marker
  // itself can't be booked.
  const Currency t = Total == MontantNonRenseigne ? Currency() : ArrondirEuroIS(Total);
  const Currency c = Contribution == MontantNonRenseigne ? Currency() : ArrondirEuroIS(Contribution);
  const Currency e = ArrondirEuroIS(ContributionExceptionnelleIS());
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.MultiEcriture = false;
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), false, ReferenceEcritureIS);
  // Both lines carry the same amount in opposite columns, the second on the State's account, so
  // each pair balances by itself and leaving one out keeps the entry balanced.
  const auto paire = [&](const char* Libelle, Currency M, const std::string& Compte) {
    Gen.AjouterLigne(jour, "", Libelle, M, Currency(), Compte, "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", Libelle, Currency(), M, cptEtat, "", 0, "", "", -1);
  };
  if (t != Currency()) paire("Impôt société", t, cptIS);
  // The exemption is applied here, not in RefusEcritureIS: an exempted contribution of 300 passes
  // the check yet adds no line.
  if (c != Currency() && !Exoneration) paire("Contribution sociale de IS", c, cptSupp);
  if (e != Currency()) paire("Contribution exceptionnelle", e, cptExcep);
  Gen.SousTitre = "Impôt sur les sociétés";
  Gen.SetFctCode("RGIS");
  Gen.SetCodeORI(coGestionIS);
  Gen.SetTitreRapprochement("Rapprochement gestion impôt société");
  // Looks up the entry already stored under this reference, so that generating again replaces it
  // instead of adding a second one.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcritureIS, true);
  return true;
}

// The check runs first with the unattended wording. If it refuses, the preparation is skipped and
// that text is handed on; otherwise the message left by PreparerEcritureIS is used.
std::unique_ptr<TORIGenRetour> GenererEcritureISAuto(Currency Total, Currency Contribution, bool Exoneration,
                                                     bool SaisieAnaAuto) {
  const std::string refus = RefusEcritureIS(Total, Contribution, PasEcritureIS);
  TGenererEcritureAssistant gen;
  std::string message;
  const bool prepare = refus.empty() && PreparerEcritureIS(gen, Total, Contribution, Exoneration, message);
  std::unique_ptr<TORIGenRetour> r = gen.GenererAutoOuMessage(prepare, SaisieAnaAuto, refus.empty() ? message : refus);
  // The preparation can succeed and still generate nothing, for instance when it described no
  // line. The caller then gets a message, in a list created here if the result has none.
  if (prepare && !r->Generee) {
    if (!r->ListMsgGen) r->ListMsgGen = std::make_unique<std::vector<std::string>>();
    r->ListMsgGen->push_back("Il n'y a pas d\u2019écriture à générer !");
  }
  return r;
}

// Looks at the reference alone, whatever the date or the amounts of the entry.
bool ExisteEcritureIS() {
  return KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = " +
                                                          KELValSQLJet::Instance().Texte(ReferenceEcritureIS)) > 0;
}

}  // namespace kel
