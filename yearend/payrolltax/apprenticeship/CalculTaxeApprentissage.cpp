// The apprenticeship-tax computation (see CalculTaxeApprentissage.h).
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

Currency Ou0(const TMontantSaisi& m) { return m.value_or(Currency()); }

Currency Taux(const std::string& Champ) {
  const Currency t = LireValeurDossierMontant("TA_PARAM", Champ);
  return t == MontantNonRenseigne ? Currency() : t;
}

std::string ReelSQL(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  const uint64_t absolu = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  return Format("%s%s.%s", brut < 0 ? "-" : "", std::to_string(absolu / 10000), Format("%.4d", static_cast<int>(absolu % 10000)));
}

}  // namespace

Currency AppliquerTauxTA(Currency Taux, Currency Base) { return KELFormater::ArrondiMonnetaire(Taux.EnDouble() / 100.0 * Base.EnDouble()); }

Currency DeduireMontantTA(Currency Brut, Currency Deduction) { return KELFormater::ArrondiMonnetaire(Brut - Deduction); }

TResultatTA CalculerColonneTA(const TColonneTA& c) {
  TResultatTA r;
  r.TaxeBrutTs = AppliquerTauxTA(c.TauxTs, Ou0(c.SalairesTs));
  r.TaxeBrutExep = AppliquerTauxTA(c.TauxExep, Ou0(c.SalairesExep));
  r.TaxeNetteTs = DeduireMontantTA(r.TaxeBrutTs, Ou0(c.DeductionsTs));
  r.TaxeNetteExep = DeduireMontantTA(r.TaxeBrutExep, Ou0(c.DeductionsExep));
  r.TotalMontantDu = r.TaxeNetteTs + r.TaxeNetteExep;
  if (!c.MontantDuSaisi && !c.DejaPaye)
    r.ResteAPayer = r.TotalMontantDu;
  else
    r.ResteAPayer = c.MontantDuSaisi.value_or(r.TotalMontantDu) - Ou0(c.DejaPaye);
  r.TresorPublic = r.ResteAPayer - Ou0(c.AutresOrganismes);
  return r;
}

TColonneTA LireColonneTA(const std::string& Suffixe) {
  TColonneTA c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TAXE_APPRENTISSAGE");
  if (!q->Eof()) {
    auto lire = [&q, &Suffixe](const char* Base) -> TMontantSaisi {
      const TField& f = q->FieldByName(std::string(Base) + Suffixe);
      return f.IsNull() ? std::nullopt : TMontantSaisi(Currency::DepuisDouble(f.AsFloat()));
    };
    c.SalairesTs = lire("TA_SAL_VER_TS_N");
    c.SalairesExep = lire("TA_SAL_VER_EXECP_N");
    c.DeductionsTs = lire("TA_DEDUC_TS_N");
    c.DeductionsExep = lire("TA_DEDUC_EXECP_N");
    c.MontantDuSaisi = lire("TA_MT_DU_N");
    c.DejaPaye = lire("TA_PAYER_N");
    c.AutresOrganismes = lire("TA_AUT_ORG_N");
  }
  c.TauxTs = Taux("TAP_TX_DEP_N" + Suffixe);
  c.TauxExep = Taux("TAP_TX_EXECP_N" + Suffixe);
  return c;
}

void EnregistrerDejaPayeTA(const std::string& Suffixe, const TMontantSaisi& Montant) {
  const std::string colonne = "TA_PAYER_N" + Suffixe;
  if (colonne != "TA_PAYER_N_1" && colonne != "TA_PAYER_N" && colonne != "TA_PAYER_NP1") return;
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM TAXE_APPRENTISSAGE")->FieldByName("NB").AsInteger() == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (" + colonne + ") VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TAXE_APPRENTISSAGE SET " + colonne + " = " + (Montant ? ReelSQL(*Montant) : "NULL"));
}

TComptesTA LireComptesTA() {
  return {LireValeurDossierCompte("TA_PARAM", "TAP_CHG_TP"), LireValeurDossierCompte("TA_PARAM", "TAP_CHG_PAY_TP"),
          LireValeurDossierCompte("TA_PARAM", "TAP_CHG_AUT_ORG"), LireValeurDossierCompte("TA_PARAM", "TAP_CHG_PAY_AUT_ORG")};
}

std::vector<TPaireEcritureTA> PairesEcritureTA(const TComptesTA& Comptes, const TColonneEcritureTA& Precedent,
                                               const TColonneEcritureTA& EnCours) {
  std::vector<TPaireEcritureTA> r;
  for (const TColonneEcritureTA* c : {&Precedent, &EnCours}) {
    if (!c->Ouverte) continue;
    const std::string libelle = "Taxe d'apprentissage " + std::to_string(c->Annee) + " à payer ";
    if (c->AutresOrganismes > Currency()) r.push_back({Comptes.ChargeAutresOrg, Comptes.ChargeAPayerAutresOrg, libelle, c->AutresOrganismes});
    if (c->TresorPublic > Currency()) r.push_back({Comptes.ChargeTP, Comptes.ChargeAPayerTP, libelle, c->TresorPublic});
  }
  return r;
}

std::string VerificationGenerationTA(TDateTime DateRevision, const std::string& Journal, const TColonneEcritureTA& Precedent,
                                     const TColonneEcritureTA& EnCours) {
  if (DateRevision == TDateTime()) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Journal.empty()) return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Precedent.AutresOrganismes == Currency() && Precedent.TresorPublic == Currency() && EnCours.AutresOrganismes == Currency() &&
      EnCours.TresorPublic == Currency())
    return "Il n'y a pas d'écriture à générer !";
  return "";
}

}  // namespace kel
