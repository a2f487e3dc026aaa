// The apprenticeship-tax computation (see CalculTaxeApprentissage.h).
#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "yearend/framework/AnaCptCharge.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

// Turns an empty amount into zero for the arithmetic. Where being empty matters in itself, as in
// the choice of the remainder, the optional is tested directly instead.
Currency Ou0(const TMontantSaisi& m) { return m.value_or(Currency()); }

// An unset rate comes back as the marker MontantNonRenseigne; it is replaced by zero here so that
// the marker never enters a multiplication. A zero rate gives a zero tax.
Currency Taux(const std::string& Champ) {
  const Currency t = LireValeurDossierMontant("TA_PARAM", Champ);
  return t == MontantNonRenseigne ? Currency() : t;
}

// Builds the SQL literal from the raw integer, counted in ten-thousandths, so neither a double nor
// a local decimal separator is involved. For -12.5 the raw value is -125000, which gives "12" and
// "5000", hence "-12.5000".
std::string ReelSQL(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  // The negation is done in unsigned arithmetic because negating the lowest int64_t would
  // overflow.
  const uint64_t absolu = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  // The sign is written apart since the whole part of -0.5 is 0 and would lose it. The padding to
  // four digits matters too: a remainder of 5 must read "0005", not "5".
  return Format("%s%s.%s", brut < 0 ? "-" : "", std::to_string(absolu / 10000), Format("%.4d", static_cast<int>(absolu % 10000)));
}

}  // namespace

// The product is computed in double and rounded straight away: 0.5 % of 12345.67 is 61.72835, kept
// as 61.73.
Currency AppliquerTauxTA(Currency Taux, Currency Base) { return KELFormater::ArrondiMonnetaire(Taux.EnDouble() / 100.0 * Base.EnDouble()); }

// There is no floor at zero: a deduction larger than the gross tax gives a negative net, which
// lowers the column's total.
Currency DeduireMontantTA(Currency Brut, Currency Deduction) { return KELFormater::ArrondiMonnetaire(Brut - Deduction); }

// Works from gross to net to total to remainder to the Trésor public's share, each step using the
// one before. With 100000 at 0.5 % the gross is 500; a deduction of 80 leaves 420. If 500 is
// entered as due, 200 as paid and 50 for other bodies, the remainder is 300 and the share 250,
// while the total stays 420.
TResultatTA CalculerColonneTA(const TColonneTA& c) {
  TResultatTA r;
  r.TaxeBrutTs = AppliquerTauxTA(c.TauxTs, Ou0(c.SalairesTs));
  r.TaxeBrutExep = AppliquerTauxTA(c.TauxExep, Ou0(c.SalairesExep));
  r.TaxeNetteTs = DeduireMontantTA(r.TaxeBrutTs, Ou0(c.DeductionsTs));
  r.TaxeNetteExep = DeduireMontantTA(r.TaxeBrutExep, Ou0(c.DeductionsExep));
  r.TotalMontantDu = r.TaxeNetteTs + r.TaxeNetteExep;
  // Presence decides here, not value: an entered total of 0 does replace the computed one, whereas
  // an empty one lets it through.
  if (!c.MontantDuSaisi && !c.DejaPaye)
    r.ResteAPayer = r.TotalMontantDu;
  else
    r.ResteAPayer = c.MontantDuSaisi.value_or(r.TotalMontantDu) - Ou0(c.DejaPaye);
  // The share may be negative, as with a remainder of 400 and 450 for other bodies, giving -50.
  // PairesEcritureTA makes no pair for such an amount.
  r.TresorPublic = r.ResteAPayer - Ou0(c.AutresOrganismes);
  return r;
}

// The exercises sit side by side in one row, told apart by the suffix of the column names, so only
// the first row is read.
TColonneTA LireColonneTA(const std::string& Suffixe) {
  TColonneTA c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TAXE_APPRENTISSAGE");
  if (!q->Eof()) {
    // NULL stays an empty optional instead of becoming 0, because CalculerColonneTA treats the two
    // differently for the total due and the amount paid.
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
  // The rates are read outside the row test, so a column with no amounts still carries its rates.
  c.TauxTs = Taux("TAP_TX_DEP_N" + Suffixe);
  c.TauxExep = Taux("TAP_TX_EXECP_N" + Suffixe);
  return c;
}

// Filters the name, leaves an unchanged amount alone, makes sure a row exists, then updates it. A
// refused name and an unchanged amount both return silently.
void EnregistrerMontantTA(const std::string& Base, const std::string& Suffixe, const TMontantSaisi& Montant) {
  static const char* const bases[] = {"TA_SAL_VER_TS_N", "TA_SAL_VER_EXECP_N", "TA_DEDUC_TS_N", "TA_DEDUC_EXECP_N",
                                      "TA_MT_DU_N",      "TA_PAYER_N",         "TA_AUT_ORG_N"};
  bool connue = false;
  for (const char* b : bases) connue = connue || Base == b;
  // The column name is concatenated into the SQL text, so only the listed bases with one of the
  // three suffixes go further. A new amount column must be added to the list, or its saves are
  // ignored.
  if (!connue || (Suffixe != "_1" && !Suffixe.empty() && Suffixe != "P1")) return;
  const std::string colonne = Base + Suffixe;
  {
    // An amount left as the window shows it (to the cent) keeps the decimals it is stored with.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " FROM TAXE_APPRENTISSAGE");
    if (!q->Eof()) {
      const TField& f = *q->Fields()[0];
      // NULL matches only an empty amount, so entering 0 over NULL is written. Otherwise both
      // sides are compared to the cent: 10000.33 over a stored 10000.333333 changes nothing,
      // 10000.34 is saved.
      if (f.IsNull() ? !Montant
                     : Montant && KELFormater::ArrondiMonnetaire(*Montant) == KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(f.AsFloat())))
        return;
    }
  }
  // An UPDATE on an empty table would change nothing, so a row is inserted first; its NULL is
  // replaced just below.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM TAXE_APPRENTISSAGE")->FieldByName("NB").AsInteger() == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TAXE_APPRENTISSAGE (" + colonne + ") VALUES (NULL)");
  // There is no WHERE clause: the table is treated as holding a single row.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TAXE_APPRENTISSAGE SET " + colonne + " = " + (Montant ? ReelSQL(*Montant) : "NULL"));
}

void EnregistrerDejaPayeTA(const std::string& Suffixe, const TMontantSaisi& Montant) { EnregistrerMontantTA("TA_PAYER_N", Suffixe, Montant); }

// The values fill TComptesTA by position, and all are strings, so reordering the fields or these
// calls would book on the wrong accounts without a compile error.
TComptesTA LireComptesTA() {
  return {LireValeurDossierCompte("TA_PARAM", "TAP_CHG_TP"), LireValeurDossierCompte("TA_PARAM", "TAP_CHG_PAY_TP"),
          LireValeurDossierCompte("TA_PARAM", "TAP_CHG_AUT_ORG"), LireValeurDossierCompte("TA_PARAM", "TAP_CHG_PAY_AUT_ORG")};
}

std::vector<TPaireEcritureTA> PairesEcritureTA(const TComptesTA& Comptes, const TColonneEcritureTA& Precedent,
                                               const TColonneEcritureTA& EnCours) {
  std::vector<TPaireEcritureTA> r;
  // The order of this list fixes the order of the lines in the entry.
  for (const TColonneEcritureTA* c : {&Precedent, &EnCours}) {
    const std::string libelle = "Taxe d'apprentissage " + std::to_string(c->Annee) + " à payer ";
    if (c->AutresOrganismesActif && c->AutresOrganismes > Currency())
      r.push_back({Comptes.ChargeAutresOrg, Comptes.ChargeAPayerAutresOrg, libelle, c->AutresOrganismes});
    if (c->TresorPublicActif && c->TresorPublic > Currency()) r.push_back({Comptes.ChargeTP, Comptes.ChargeAPayerTP, libelle, c->TresorPublic});
  }
  return r;
}

// The checks run in order and the first failure gives the message, so a missing date hides a
// missing journal.
std::string VerificationGenerationTA(TDateTime DateRevision, const std::string& Journal, const TColonneEcritureTA& Precedent,
                                     const TColonneEcritureTA& EnCours) {
  if (DateRevision == TDateTime()) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Journal.empty()) return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Precedent.AutresOrganismes == Currency() && Precedent.TresorPublic == Currency() && EnCours.AutresOrganismes == Currency() &&
      EnCours.TresorPublic == Currency())
    return "Il n'y a pas d'écriture à générer !";
  return "";
}

namespace {
int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
}  // namespace

TColonnesDossierTA ColonnesDossierTA() {
  TColonnesDossierTA c;
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  c.SufPrecedent = s.Precedent;
  c.SufEnCours = s.EnCours;
  const bool apres = RevisionApresFinExercice();
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(ReferenceEcrTA);
  c.EnCoursOuvert = apres ? colonnes.GrisNp1 : colonnes.Gris;
  // The previous column is closed only when three things hold together: no N-1 exercise, no N-1
  // column shown by the analysis, and a revision date not past the exercise end.
  c.PrecedentOuvert = !(DebutExerciceNMoins(1) == 0 && !colonnes.AffColN_1 && !apres);
  // Past the exercise end the previous column is exercise N itself: a revision on 15 March 2025
  // for an exercise ended in 2024 gives the years 2024 and 2025. Before it, the column is N-1, and
  // a first exercise falls back on the year it starts.
  if (apres)
    c.AnneePrecedent = AnneeDe(FinExercice());
  else
    c.AnneePrecedent = DebutExerciceNMoins(1) != 0 ? AnneeDe(FinExerciceNMoins(1)) : AnneeDe(DebutExercice());
  c.AnneeEnCours = AnneeDe(DateRevision());
  return c;
}

void ColonnesEcritureTA(const TColonnesDossierTA& Colonnes, TColonneEcritureTA& Precedent, TColonneEcritureTA& EnCours) {
  const TColonneTA p = LireColonneTA(Colonnes.SufPrecedent), e = LireColonneTA(Colonnes.SufEnCours);
  // The last two values enable the other bodies' amount and the Trésor public's. Only the first
  // follows the column's opening, so a closed previous column can still book its Trésor public
  // share.
  Precedent = {Ou0(p.AutresOrganismes), CalculerColonneTA(p).TresorPublic, Colonnes.AnneePrecedent, Colonnes.PrecedentOuvert, true};
  EnCours = {Ou0(e.AutresOrganismes), CalculerColonneTA(e).TresorPublic, Colonnes.AnneeEnCours, Colonnes.EnCoursOuvert,
             Colonnes.EnCoursOuvert};
}

// InitEcriture comes before the lines are added. Each pair gives a debit and a credit of the same
// amount, so the entry balances.
void PreparerEcritureTA(TGenererEcritureAssistant& Gen, const TComptesTA& Comptes, const TColonneEcritureTA& Precedent,
                        const TColonneEcritureTA& EnCours) {
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrTA);
  for (const TPaireEcritureTA& p : PairesEcritureTA(Comptes, Precedent, EnCours)) {
    Gen.AjouterLigne(jour, "", p.Libelle, p.Montant, Currency(), p.CompteCharge, "", 0, "", "", -1);
    Gen.AjouterLigne(jour, "", p.Libelle, Currency(), p.Montant, p.CompteAPayer, taoChargeAPayer, coTaxeApprentissage, p.Montant, false, 0, 0,
                     "", 0, "", false, "");
  }
  // Looks up the entry already carrying this reference, so that a second run replaces it instead
  // of adding another.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrTA, true);
  Gen.SousTitre = "Taxe apprentissage";
  Gen.SetFctCode("RTXA");
  Gen.SetCodeORI(coTaxeApprentissage);
  Gen.SetTitreRapprochement("Rapprochement taxe apprentissage");
}

std::unique_ptr<TORIGenRetour> GenererEcritureTAAuto(bool SaisieAnaAuto) {
  TColonneEcritureTA precedent, enCours;
  ColonnesEcritureTA(ColonnesDossierTA(), precedent, enCours);
  const std::string message = VerificationGenerationTA(DateRevision(), JournalRevision(), precedent, enCours);
  TGenererEcritureAssistant gen;
  // With a message, neither the accounts are read nor the entry prepared; the generator then only
  // reports the reason.
  if (message.empty()) PreparerEcritureTA(gen, LireComptesTA(), precedent, enCours);
  return gen.GenererAutoOuMessage(message.empty(), SaisieAnaAuto, message);
}

// ---- Rates of the parameter window

std::string ControleTauxTA(bool Second, bool Precedent, Currency Taux) {
  if (Taux <= Currency::DepuisEntier(100)) return "";
  return Format("Le pourcentage saisie dans la case %s de l'année %s est supérieur à 100%%", std::string(Second ? "Exception" : "Ts dépt."),
                std::string(Precedent ? "précédante" : "en cours"));
}

void EnregistrerTauxTA(const std::string& Suffixe, const TMontantSaisi& TauxTs, const TMontantSaisi& TauxExep, bool EcrireTs,
                       bool EcrireExep) {
  if (Suffixe != "_1" && !Suffixe.empty() && Suffixe != "P1") return;
  // An empty rate is stored as the unset marker, after which reading gives the firm's rate again.
  // No comparison with the firm's rate is made here; EcrireValeurDossierMontant takes care of it.
  if (EcrireTs) EcrireValeurDossierMontant("TA_PARAM", "TAP_TX_DEP_N" + Suffixe, TauxTs.value_or(MontantNonRenseigne));
  if (EcrireExep) EcrireValeurDossierMontant("TA_PARAM", "TAP_TX_EXECP_N" + Suffixe, TauxExep.value_or(MontantNonRenseigne));
}

void RetablirTauxCabinetTA(const std::string& SufPrecedent, const std::string& SufEnCours) {
  // Without a row the dossier has no rates of its own, so there is nothing to empty.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM TA_PARAM")->FieldByName("NB").AsInteger() == 0) return;
  // The write flags keep their default of true, so both rates of each given column are emptied.
  // The column whose suffix is not passed keeps its rates.
  for (const std::string& s : {SufPrecedent, SufEnCours}) EnregistrerTauxTA(s, std::nullopt, std::nullopt);
}

}  // namespace kel
