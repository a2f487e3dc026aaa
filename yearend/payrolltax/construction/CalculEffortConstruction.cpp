// The construction-effort computation (see CalculEffortConstruction.h).
#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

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

// Empty counts as zero in sums and products only; the remainder still tests whether an amount was
// entered.
Currency Ou0(const TMontantPEC& m) { return m.value_or(Currency()); }

// Serves both for the abatement and for the tax itself. Each result is rounded before the next
// step uses it.
Currency AppliquerTaux(Currency Taux, Currency Base) { return KELFormater::ArrondiMonnetaire(Taux.EnDouble() / 100.0 * Base.EnDouble()); }

// Replaces the unset marker by zero, so a rate found nowhere yields no amount due rather than a
// product with the marker.
Currency Taux(const std::string& Champ) {
  const Currency t = LireValeurDossierMontant("PEC_PARAM", Champ);
  return t == MontantNonRenseigne ? Currency() : t;
}

// Writes the amount with a point and four decimals from its raw ten-thousandths: a raw value of
// 10005 becomes "1.0005".
std::string ReelSQL(Currency Valeur) {
  const int64_t brut = Valeur.Brut();
  // Going through uint64_t keeps the magnitude defined even for the lowest int64_t, whose negation
  // does not fit in the signed type.
  const uint64_t absolu = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  return Format("%s%s.%s", brut < 0 ? "-" : "", std::to_string(absolu / 10000), Format("%.4d", static_cast<int>(absolu % 10000)));
}

// Suffixes end up inside column names in SQL text, so the functions that build such names from
// them check them here first.
bool SuffixeConnu(const std::string& s) { return s == "_1" || s.empty() || s == "P1"; }

}  // namespace

// Codes 1 to 3 stand for 25, 50 and 75 percent. Code 0 and any unknown code mean no abatement.
Currency TauxAbattementPEC(int32_t Code) {
  switch (Code) {
    case 1: return Currency::DepuisEntier(25);
    case 2: return Currency::DepuisEntier(50);
    case 3: return Currency::DepuisEntier(75);
    default: return Currency();
  }
}

// One abatement rate cuts both bases, then each base takes its own rate. With a Base19 of 10000
// and code 2, the deduction is 5000 and the reduced base 5000; at a Taux19 of 0.5 % the amount due
// is 25.
TResultatPEC CalculerColonnePEC(const TColonnePEC& c) {
  TResultatPEC r;
  r.TauxAbattement = TauxAbattementPEC(c.CodeAbattement);
  r.Deduction19 = AppliquerTaux(r.TauxAbattement, Ou0(c.Base19));
  r.Deduction89 = AppliquerTaux(r.TauxAbattement, Ou0(c.Base89));
  r.BaseAbattue19 = KELFormater::ArrondiMonnetaire(Ou0(c.Base19) - r.Deduction19);
  r.BaseAbattue89 = KELFormater::ArrondiMonnetaire(Ou0(c.Base89) - r.Deduction89);
  r.MontantDu19 = AppliquerTaux(c.Taux19, r.BaseAbattue19);
  r.MontantDu89 = AppliquerTaux(c.Taux89, r.BaseAbattue89);
  r.TotalMontantDu = r.MontantDu19 + r.MontantDu89;
  // The computed total stands unless a total was entered, even one of 0. The amount already paid
  // is then taken off, with no floor, so an overpaid column has a negative remainder.
  const Currency reste = !c.MontantDuSaisi && !c.DejaPaye ? r.TotalMontantDu : c.MontantDuSaisi.value_or(r.TotalMontantDu) - Ou0(c.DejaPaye);
  // Only the remainder is brought to whole units; the amounts due keep their cents, which
  // EcriturePEC relies on for its 8/9 sum.
  r.ResteAPayer = KELFormater::Arrondi(reste);
  return r;
}

// Guarantees the row that EnregistrerCodePEC updates. It can be called repeatedly, since it
// inserts only into an empty table, and the NULL it leaves reads as code 0.
void PreparerTauxPEC() {
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM PEC_TAUX")->FieldByName("NB").AsInteger() == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PEC_TAUX (PEC_ABAT_N) VALUES (NULL)");
}

void EnregistrerCodePEC(bool Liberatoire, const std::string& Suffixe, int32_t Code) {
  // The abatement code and the mode share the range 0 to 3. A value outside it, or an unknown
  // suffix, is dropped without a message.
  if (!SuffixeConnu(Suffixe) || Code < 0 || Code > 3) return;
  PreparerTauxPEC();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE PEC_TAUX SET %s%s = %d", Liberatoire ? "PEC_LIB_N" : "PEC_ABAT_N", Suffixe, Code));
}

TColonnePEC LireColonnePEC(const std::string& Suffixe) {
  TColonnePEC c;
  // An unknown suffix would name columns that do not exist, so the default column is returned
  // before any query.
  if (!SuffixeConnu(Suffixe)) return c;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM EFFORT_CONSTRUCTION");
  // Amounts and codes live in two tables, each of which may be empty without affecting the reading
  // of the other.
  if (!q->Eof()) {
    auto lire = [&q, &Suffixe](const char* Base) -> TMontantPEC {
      const TField& f = q->FieldByName(std::string(Base) + Suffixe);
      return f.IsNull() ? std::nullopt : TMontantPEC(Currency::DepuisDouble(f.AsFloat()));
    };
    c.Base19 = lire("PEC_BASE_19_N");
    c.Base89 = lire("PEC_BASE_89_N");
    c.MontantDuSaisi = lire("PEC_MT_DU_N");
    c.DejaPaye = lire("PEC_PAYER_N");
  }
  std::unique_ptr<TKELQuery> t = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM PEC_TAUX");
  if (!t->Eof()) {
    const TField& abat = t->FieldByName("PEC_ABAT_N" + Suffixe);
    const TField& lib = t->FieldByName("PEC_LIB_N" + Suffixe);
    // NULL becomes code 0, for which TauxAbattementPEC gives no abatement.
    c.CodeAbattement = abat.IsNull() ? 0 : abat.AsInteger();
    // NULL means that no decision was taken, which later sends the entry to the NonSub accounts.
    c.ModeLiberatoire = lib.IsNull() ? mlPasDeDecision : lib.AsInteger();
  }
  // Read whether or not the tables have a row, so a blank column still shows its rates.
  c.Taux19 = Taux("PEC_TX19_N" + Suffixe);
  c.Taux89 = Taux("PEC_TX89_N" + Suffixe);
  return c;
}

// Same path as for the apprenticeship tax: accept the name, skip an unchanged amount, create the
// row if needed, update it.
void EnregistrerMontantPEC(const std::string& Base, const std::string& Suffixe, const TMontantPEC& Montant) {
  if (!SuffixeConnu(Suffixe) || (Base != "PEC_BASE_19_N" && Base != "PEC_BASE_89_N" && Base != "PEC_MT_DU_N" && Base != "PEC_PAYER_N")) return;
  const std::string colonne = Base + Suffixe;
  {
    // An amount left as the window shows it (to the cent) keeps the decimals it is stored with.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + colonne + " FROM EFFORT_CONSTRUCTION");
    if (!q->Eof()) {
      const TField& f = *q->Fields()[0];
      // An empty amount over NULL is no change, but 0 over NULL is one and is written. Two amounts
      // equal to the cent are also left alone, which keeps the stored decimals.
      if (f.IsNull() ? !Montant
                     : Montant && KELFormater::ArrondiMonnetaire(*Montant) == KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(f.AsFloat())))
        return;
    }
  }
  // The row must exist before the UPDATE below, which has no WHERE clause and would otherwise
  // touch nothing.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM EFFORT_CONSTRUCTION")->FieldByName("NB").AsInteger() == 0)
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO EFFORT_CONSTRUCTION (" + colonne + ") VALUES (NULL)");
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE EFFORT_CONSTRUCTION SET " + colonne + " = " + (Montant ? ReelSQL(*Montant) : "NULL"));
}

void EnregistrerDejaPayePEC(const std::string& Suffixe, const TMontantPEC& Montant) {
  // The optionals are compared whole: two empty ones are equal, while an empty one and 0 differ.
  if (!SuffixeConnu(Suffixe) || LireColonnePEC(Suffixe).DejaPaye == Montant) return;
  EnregistrerMontantPEC("PEC_PAYER_N", Suffixe, Montant);
}

// TComptesPEC is filled by position: charge then balance sheet account without decision, then the
// same two for the other modes. Both sides must keep this order.
TComptesPEC LireComptesPEC() {
  return {LireValeurDossierCompte("PEC_PARAM", "PEC_CHG_NON_SUB"), LireValeurDossierCompte("PEC_PARAM", "PEC_BIL_NON_SUB"),
          LireValeurDossierCompte("PEC_PARAM", "PEC_CHG_SUB"), LireValeurDossierCompte("PEC_PARAM", "PEC_BIL_SUB")};
}

// Makes two passes over the columns because they exclude different things: the first adds up the
// S9K value, the second builds the pairs of lines.
TEcriturePEC EcriturePEC(const TComptesPEC& Comptes, const TColonneEcriturePEC& Precedent, const TColonneEcriturePEC& EnCours) {
  TEcriturePEC r;
  Currency valeur89;
  for (const TColonneEcriturePEC* c : {&Precedent, &EnCours}) {
    // Irrevocable subsidies leave only the S9K sum; the second pass still books such a column.
    if (!c->Ouverte || c->ModeLiberatoire == mlSubventionsIrrevocables) continue;
    // Uses the computed 8/9 amount, not an entered total. An overpaid column reduces the other:
    // 100 due with 30 paid and 50 due with 80 paid give 70 - 30 = 40.
    valeur89 += c->MontantDu89 - Ou0(c->DejaPaye);
  }
  // The value stays empty when the sum is nil, and PreparerEcriturePEC then adds no S9K item.
  if (valeur89 != Currency()) r.ValeurS9K = KELFormater::Arrondi(valeur89);
  for (const TColonneEcriturePEC* c : {&Precedent, &EnCours}) {
    // Only a zero remainder is skipped, so a negative one also makes a pair, with its sign.
    if (!c->Ouverte || c->ResteAPayer == 0) continue;
    // Having no decision is the only mode that uses the NonSub accounts; every other value uses
    // the Sub ones.
    const bool sansDecision = c->ModeLiberatoire == mlPasDeDecision;
    r.Paires.push_back({sansDecision ? Comptes.ChargeNonSub : Comptes.ChargeSub, sansDecision ? Comptes.BilanNonSub : Comptes.BilanSub,
                        "Part. construction " + std::to_string(c->Annee) + " à payer ", Currency::DepuisEntier(c->ResteAPayer)});
  }
  return r;
}

std::string VerificationGenerationPEC(TDateTime DateRevision, const std::string& Journal, int64_t RestePrecedent, int64_t ResteEnCours) {
  if (DateRevision == TDateTime()) return "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  if (Journal.empty()) return "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";
  // Each remainder is tested by itself, so 5 and -5 do not cancel out and the generation goes on.
  if (RestePrecedent == 0 && ResteEnCours == 0) return "Il n'y a pas d'écriture à générer !";
  return "";
}

namespace {
int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
}  // namespace

TColonnesDossierPEC ColonnesDossierPEC() {
  TColonnesDossierPEC c;
  const TSuffixesColonnes s = SuffixesDeuxColonnesORI();
  c.SufPrecedent = s.Precedent;
  c.SufEnCours = s.EnCours;
  // Kept in the result because PreparerEcriturePEC needs it again for the S9K item.
  c.ApresFinExercice = RevisionApresFinExercice();
  const TColonnesAnaCptCharge colonnes = RenvoitDatesColonnes(ReferenceEcrPEC);
  // The current column is N+1 past the exercise end and N before it, so the analysis flag must be
  // taken from the matching column.
  c.EnCoursOuvert = c.ApresFinExercice ? colonnes.GrisNp1 : colonnes.Gris;
  // Past the end the previous column carries the year exercise N ends. Otherwise it is N-1's, or
  // the starting year of the exercise when there is no N-1.
  if (c.ApresFinExercice)
    c.AnneePrecedent = AnneeDe(FinExercice());
  else
    c.AnneePrecedent = DebutExerciceNMoins(1) != 0 ? AnneeDe(FinExerciceNMoins(1)) : AnneeDe(DebutExercice());
  c.AnneeEnCours = AnneeDe(DateRevision());
  return c;
}

void ColonnesEcriturePEC(const TColonnesDossierPEC& Colonnes, TColonneEcriturePEC& Precedent, TColonneEcriturePEC& EnCours) {
  const TColonnePEC p = LireColonnePEC(Colonnes.SufPrecedent), e = LireColonnePEC(Colonnes.SufEnCours);
  const TResultatPEC rp = CalculerColonnePEC(p), re = CalculerColonnePEC(e);
  // The previous column is always passed as open, while the current one follows the analysis.
  // DejaPaye goes through as an optional, since EcriturePEC handles the empty case.
  Precedent = {rp.ResteAPayer, rp.MontantDu89, p.DejaPaye, p.ModeLiberatoire, Colonnes.AnneePrecedent, true};
  EnCours = {re.ResteAPayer, re.MontantDu89, e.DejaPaye, e.ModeLiberatoire, Colonnes.AnneeEnCours, Colonnes.EnCoursOuvert};
}

void PreparerEcriturePEC(TGenererEcritureAssistant& Gen, const TComptesPEC& Comptes, const TColonnesDossierPEC& Colonnes,
                         const TColonneEcriturePEC& Precedent, const TColonneEcriturePEC& EnCours) {
  int an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceEcrPEC);
  const TEcriturePEC e = EcriturePEC(Comptes, Precedent, EnCours);
  // Tests whether a value is present. This item is added apart from the debit and credit lines, so
  // it does not take part in their balance.
  if (e.ValeurS9K)
    Gen._AjouterExtraComptable("S9K", Colonnes.ApresFinExercice ? 10 : 0, Currency::DepuisEntier(*e.ValeurS9K), "Participation construction");
  for (const TPaireEcriturePEC& p : e.Paires) {
    Gen.AjouterLigne(jour, "", p.Libelle, p.Montant, Currency(), p.CompteCharge, "", 0, "", "", -1);
    // Credit side of the pair, with the same day, label and amount as the debit above; it alone
    // carries the accrued charge annex.
    Gen.AjouterLigne(jour, "", p.Libelle, Currency(), p.Montant, p.CompteBilan, taoChargeAPayer, coEffortConstruction, p.Montant, false, 0, 0,
                     "", 0, "", false, "");
  }
  // Finding the former entry by its reference lets the new one take its place.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceEcrPEC, true);
  Gen.SousTitre = "Participation des employeurs à l'effort de construction";
  Gen.SetFctCode("RPEC");
  Gen.SetCodeORI(coEffortConstruction);
  Gen.SetTitreRapprochement("Rapprochement participation effort construction");
}

std::unique_ptr<TORIGenRetour> GenererEcriturePECAuto(bool SaisieAnaAuto) {
  // Done before the columns are read, so the row of PEC_TAUX exists afterwards even when the run
  // ends with a message.
  PreparerTauxPEC();
  const TColonnesDossierPEC colonnes = ColonnesDossierPEC();
  TColonneEcriturePEC precedent, enCours;
  ColonnesEcriturePEC(colonnes, precedent, enCours);
  const std::string message = VerificationGenerationPEC(DateRevision(), JournalRevision(), precedent.ResteAPayer, enCours.ResteAPayer);
  TGenererEcritureAssistant gen;
  // The accounts are read and the entry prepared only when the checks passed; otherwise the
  // generator receives just the message.
  if (message.empty()) PreparerEcriturePEC(gen, LireComptesPEC(), colonnes, precedent, enCours);
  return gen.GenererAutoOuMessage(message.empty(), SaisieAnaAuto, message);
}

// ---- Rates of the parameter window

std::string ControleTauxPEC(bool Second, bool Precedent, Currency Taux) {
  if (Taux <= Currency::DepuisEntier(100)) return "";
  // The text goes through Format, so the doubled percent sign prints as one.
  return Format("Le pourcentage saisie dans la case %s de l'année %s est supérieur à 100%%", std::string(Second ? "8/9" : "1/9"),
                std::string(Precedent ? "précédante" : "en cours"));
}

void EnregistrerTauxPEC(const std::string& Suffixe, const TMontantPEC& Taux19, const TMontantPEC& Taux89, bool Ecrire19,
                        bool Ecrire89) {
  if (Suffixe != "_1" && !Suffixe.empty() && Suffixe != "P1") return;
  // Each rate has its own flag, so one can be saved while the other stays as stored. An empty rate
  // is written as the unset marker.
  if (Ecrire19) EcrireValeurDossierMontant("PEC_PARAM", "PEC_TX19_N" + Suffixe, Taux19.value_or(MontantNonRenseigne));
  if (Ecrire89) EcrireValeurDossierMontant("PEC_PARAM", "PEC_TX89_N" + Suffixe, Taux89.value_or(MontantNonRenseigne));
}

void RetablirTauxCabinetPEC(const std::string& SufPrecedent, const std::string& SufEnCours) {
  // Stops before the writes below when the dossier has no parameter row, as no rate of its own can
  // then be stored.
  if (KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM PEC_PARAM")->FieldByName("NB").AsInteger() == 0) return;
  for (const std::string& s : {SufPrecedent, SufEnCours}) EnregistrerTauxPEC(s, std::nullopt, std::nullopt);
}

}  // namespace kel
