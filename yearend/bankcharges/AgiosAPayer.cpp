/*
 * Keeps the bank charges still to be paid in the AGIOS table and turns them into a year-end entry
 * and a printed table. A row is built by NouvelAgio, checked by PointsAgio and stored by
 * EnregistrerAgio, which neither checks nor recalculates, so the caller must do both beforehand.
 * Lists, totals, entry and print read the rows back through LireAgios, limited to the side of the
 * revision date held in AG_REV_NP1. The tick AG_TRANSFERT decides which rows go into the automatic
 * entry.
 */
#include "yearend/bankcharges/AgiosAPayer.h"

#include <memory>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitAg() { return KELValSQLJet::Instance(); }

// The assistant's default account: the dossier's parameter, else the firm's, padded; empty where the tables are
// not in the structure.
std::string ParametreAgio(const char* Colonne) {
  if (!KELBdd::ExisteTable("DB_D_REVISION", "AGIOS_PARAM")) return std::string();
  return LireValeurDossierCompte("AGIOS_PARAM", Colonne);
}

}  // namespace

// Reads the same parameters as ParametreAgio, but as trimmed text and not as an account, so the
// result is the root as it was entered. Empty where the table does not exist.
std::string RacineParametreAgio(const char* Colonne) {
  if (!KELBdd::ExisteTable("DB_D_REVISION", "AGIOS_PARAM")) return std::string();
  return Trim(LireValeurDossierTexte("AGIOS_PARAM", Colonne));
}

// The code stored in AG_TYPE. LireAgio does the reverse and takes whatever is not "SB" for
// interest.
const char* CodeTypeAgio(TTypeAgio Type) { return Type == taService ? "SB" : "ID"; }

// Finds the row by its code alone, whatever its side. An unknown code raises no error and gives a
// default TAgio, so a caller that needs to know must look at the Code.
TAgio LireAgio(int32_t Code) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT * FROM AGIOS WHERE AG_CODE = %d", Code));
  TAgio a;
  if (q->Eof()) return a;
  const auto t = [&q](const char* C) { return Trim(q->FieldByName(C).AsString()); };
  // An amount never filled in is null in the table and is read as zero.
  const auto m = [&q](const char* C) { return q->FieldByName(C).IsNull() ? Currency() : q->FieldByName(C).AsCurrency(); };
  a.Code = Code;
  a.Type = t("AG_TYPE") == "SB" ? taService : taInteret;
  a.CptBQ = t("AG_CPT_BQ");
  a.LibCptBQ = q->FieldByName("AG_LIB_CPT_BQ").AsString();
  a.LibEcr = q->FieldByName("AG_LIB_ECR").AsString();
  a.CptDeb = t("AG_CPT_DEB");
  a.CptTVA = t("AG_CPT_TVA");
  // VAT and total are taken as stored, not recalculated from the rate.
  a.HT = m("AG_MT_HT");
  a.Taux = m("AG_TX_TVA");
  a.TVA = m("AG_MT_TVA");
  a.TTC = m("AG_MT_TTC");
  a.Transfert = q->FieldByName("AG_TRANSFERT").AsBoolean();
  // The previous year's amounts are only read here; EnregistrerAgio does not write them, so a
  // change of the row leaves them as they were.
  a.HTNM1 = m("AG_MT_HT_NM1");
  a.TVANM1 = m("AG_MT_TVA_NM1");
  a.TTCNM1 = m("AG_MT_TTC_NM1");
  return a;
}

// Taux is a percentage: 200 at 20 gives 20 * 200 / 100 = 40 of VAT and a total of 240. The VAT is
// rounded before it is added, so that the total agrees with the VAT shown. Call it again after a
// change of HT or Taux.
void CalculerAgio(TAgio& A) {
  A.TVA = KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(A.Taux.EnDouble() * A.HT.EnDouble() / 100.0));
  A.TTC = KELFormater::ArrondiMonnetaire(A.HT + A.TVA);
}

// Prepares a row in memory and stores nothing. With an account, the label, amount and rate passed
// in are used; with a blank one they are ignored, and the row starts with a standard label and no
// amount.
TAgio NouvelAgio(TTypeAgio Type, const std::string& Compte, const std::string& Libelle, Currency Montant, Currency Taux) {
  TAgio a;
  a.Type = Type;
  if (!Trim(Compte).empty()) {
    a.CptBQ = Trim(Compte);
    a.LibCptBQ = LibelleCompte(a.CptBQ);
    a.LibEcr = Libelle;
    a.HT = Montant;
    a.Taux = Taux;
  } else {
    a.LibEcr = "Agios à payer";
    // The rate of the last one stored.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT AG_TX_TVA FROM AGIOS WHERE AG_REV_NP1 = " + LitAg().Booleen(RevisionApresFinExercice()) +
                             " ORDER BY AG_CODE DESC");
    if (!q->Eof() && !q->FieldByName("AG_TX_TVA").IsNull()) a.Taux = q->FieldByName("AG_TX_TVA").AsCurrency();
  }
  // Comes after both branches, as it needs the final HT and Taux.
  CalculerAgio(a);
  a.CptDeb = ParametreAgio("AGIOS_PARAM_APAYER");
  a.CptTVA = ParametreAgio("AGIOS_PARAM_TVA");
  return a;
}

// Each point pairs the name of the field at fault with its message, in the order shown to the
// user; an empty list means that the row can be stored. Accounts are only checked for being filled
// in, not for existing. A rate of 0 is accepted, a negative one is not.
std::vector<std::pair<std::string, std::string>> PointsAgio(const TAgio& A) {
  std::vector<std::pair<std::string, std::string>> p;
  if (Trim(A.CptBQ).empty()) p.emplace_back("CptBQ", "\r  - Le numéro de compte à débiter n'est pas valide.");
  if (Trim(A.CptTVA).empty()) p.emplace_back("CptTVA", "  - Le numéro de compte de TVA n'est pas valide.");
  if (Trim(A.CptDeb).empty()) p.emplace_back("CptDeb", "  - Le numéro de compte à régulariser n'est pas valide.");
  if (Trim(A.LibEcr).empty()) p.emplace_back("LibEcr", "  - Le libellé doit être renseigné.");
  if (A.Taux < Currency()) p.emplace_back("Taux", "  - Le taux de TVA ne peut pas être inférieur à 0.");
  return p;
}

std::string MessagePointsAgio(const std::vector<std::pair<std::string, std::string>>& Points) {
  std::string m = "Avant de valider veuillez vérifier le ou les points suivants :\r";
  // The heading already ends with a line break, so the separator goes before each point except the
  // first.
  for (size_t i = 0; i < Points.size(); ++i) m += (i > 0 ? "\r" : "") + Points[i].second;
  return m;
}

// Changes the row when its code is found, otherwise adds one. A code that is no longer in the
// table is not reused: the row gets a new number, so the caller must keep the one returned.
int32_t EnregistrerAgio(const TAgio& A) {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_REVISION", "AGIOS", "PrimaryKey", false, mcComplet);
  t->Open();
  int32_t code = A.Code;
  if (code > 0 && t->FindKey({Variant(code)})) {
    t->Edit();
  } else {
    // AG_CODE is a plain integer of the structure: the next one, both modes counted.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT MAX(AG_CODE) AS DERNIER FROM AGIOS");
    // MAX over an empty table yields one row holding null, so testing Eof alone would not be
    // enough. An empty table gives 1, a highest code of 7 gives 8.
    code = q->Eof() || q->FieldByName("DERNIER").IsNull() ? 1 : q->FieldByName("DERNIER").AsInteger() + 1;
    KELBdd::AjouterEnreg(*t);
    t->FieldByName("AG_CODE").SetAsInteger(code);
  }
  t->FieldByName("AG_CPT_BQ").SetAsString(Trim(A.CptBQ));
  t->FieldByName("AG_LIB_CPT_BQ").SetAsString(A.LibCptBQ);
  t->FieldByName("AG_LIB_ECR").SetAsString(A.LibEcr);
  t->FieldByName("AG_CPT_DEB").SetAsString(Trim(A.CptDeb));
  t->FieldByName("AG_CPT_TVA").SetAsString(Trim(A.CptTVA));
  t->FieldByName("AG_MT_HT").SetAsFloat(A.HT.EnDouble());
  t->FieldByName("AG_TX_TVA").SetAsFloat(A.Taux.EnDouble());
  t->FieldByName("AG_MT_TVA").SetAsFloat(A.TVA.EnDouble());
  t->FieldByName("AG_MT_TTC").SetAsFloat(A.TTC.EnDouble());
  // The tick comes from the amount and not from A.Transfert: each save ticks a row with an HT and
  // unticks one without. InverserSelectionAgio is the way to change it afterwards.
  t->FieldByName("AG_TRANSFERT").SetAsBoolean(A.HT != Currency());
  t->FieldByName("AG_TYPE").SetAsString(CodeTypeAgio(A.Type));
  // Set on changes too, so a row takes the side of the revision date in force when it is saved.
  t->FieldByName("AG_REV_NP1").SetAsBoolean(RevisionApresFinExercice());
  t->Post();
  return code;
}

// Unlike the lists below, this one has no filter on the side: the accounts of both are returned.
// Blank accounts are left out.
std::vector<std::string> ComptesUtilisesAgio(TTypeAgio Type) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT DISTINCT AG_CPT_BQ FROM AGIOS WHERE AG_TYPE = %s ORDER BY AG_CPT_BQ", LitAg().Texte(CodeTypeAgio(Type))));
  std::vector<std::string> c;
  for (; !q->Eof(); q->Next()) {
    const std::string compte = Trim(q->FieldByName("AG_CPT_BQ").AsString());
    if (!compte.empty()) c.push_back(compte);
  }
  return c;
}

// ---- The assistant's list, entry and print -------------------------------------------------------------------------

namespace {

// Adds the side of the revision date to a condition. The result follows WHERE directly, so callers
// that want all rows of the side pass "(1 = 1)".
std::string CoteAgios(const std::string& Condition) { return AjouterFiltreRevNP1(Condition, "AG_REV_NP1", false); }
// Collects the codes first, then reads each row with LireAgio, so that fields are converted in one
// place. This costs one query a row. Ordre goes into the SQL as it stands and must be a list of
// columns.
std::vector<TAgio> LireAgios(const std::string& Condition, const std::string& Ordre) {
  std::vector<int32_t> codes;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT AG_CODE FROM AGIOS WHERE " + CoteAgios(Condition) + " ORDER BY " + Ordre);
       !q->Eof(); q->Next())
    codes.push_back(q->FieldByName("AG_CODE").AsInteger());
  std::vector<TAgio> r;
  for (int32_t c : codes) r.push_back(LireAgio(c));
  return r;
}
// In brackets so that it can be combined with further conditions by AND.
std::string TypeAgios(TTypeAgio Type) { return Format("(AG_TYPE = %s)", LitAg().Texte(CodeTypeAgio(Type)).c_str()); }

}  // namespace

// New codes go up, so this is the order of entry.
std::vector<TAgio> ListeAgios(TTypeAgio Type) { return LireAgios(TypeAgios(Type), "AG_CODE"); }

// Ticked and unticked rows both count; the totals are those of the list, not of the entry.
TTotauxAgios TotauxAgios(TTypeAgio Type) {
  TTotauxAgios t;
  for (const TAgio& a : ListeAgios(Type)) {
    t.HT += a.HT;
    t.TVA += a.TVA;
    t.TTC += a.TTC;
  }
  return t;
}

// True as soon as the current side has a row of either type, ticked or not.
bool AgiosSaisis() { return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AG_CODE FROM AGIOS WHERE " + CoteAgios("(1 = 1)")) > 0; }

bool AgiosCoches(TTypeAgio Type) {
  return KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT AG_CODE FROM AGIOS WHERE " +
                                                            CoteAgios(TypeAgios(Type) + " AND (AG_TRANSFERT = " + LitAg().Booleen(true) + ")")) > 0;
}

void SupprimerAgio(int32_t Code) { KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE * FROM AGIOS WHERE (AG_CODE = %d)", Code)); }

// The database flips the stored value itself, so nothing has to be read first. A row without
// amounts can be ticked as well; PreparerEcritureAgios then adds no line for it.
void InverserSelectionAgio(int32_t Code) {
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE AGIOS SET AG_TRANSFERT = NOT AG_TRANSFERT WHERE (AG_CODE = %d)", Code));
}

// Without a previous exercise in the dossier its end is 0, and the date twelve months before the
// current end is used: 31/12/2023 for an exercise ending on 31/12/2024.
TDateTime DateAgiosNM1() { return FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : IncMonth(FinExercice(), -12); }

namespace {
std::vector<TAgio> AgiosDeLEcriture(bool SeulementCoches) {
  // Both types go into the same entry. "ID" sorts before "SB", so interest comes before services.
  return LireAgios(SeulementCoches ? "(AG_TRANSFERT = " + LitAg().Booleen(true) + ")" : "(1 = 1)", "AG_TYPE, AG_CPT_BQ");
}
}  // namespace

// An upper bound for a progress bar, three lines a row: 4 rows give 12. Zero amounts add no line
// and no step, so the progress can end below it.
int32_t EtapesEcritureAgios(bool SeulementCoches) { return static_cast<int32_t>(AgiosDeLEcriture(SeulementCoches).size()) * 3; }

// Fills the generator with one entry for all the rows, dated on the revision date. A row of 200
// with 40 of VAT debits 200 and 40 and credits 240. InitEcriture must come before the lines.
// Nothing is booked here; that is left to the caller's generator.
void PreparerEcritureAgios(TGenererEcritureAssistant& Gen, bool SeulementCoches, const std::function<void()>& Progression) {
  Gen.SetFctCode(FctCodeAgios);
  Gen.SetCodeORI(coAgios);
  Gen.SousTitre = "Agios à payer";
  Gen.SetTitreRapprochement("Agios à payer");
  // Looks for an entry already booked under the same reference, so that the generator knows its
  // number.
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(ReferenceAgios, true);
  int32_t an = 0, mois = 0, jour = 0;
  DecodeDate(DateRevision(), an, mois, jour);
  Gen.InitEcriture(an, mois, MonnaieDossier(), JournalRevision(), true, ReferenceAgios);
  // Progression may be empty, and calling an empty std::function would throw.
  const auto avancer = [&Progression] {
    if (Progression) Progression();
  };
  for (const TAgio& a : AgiosDeLEcriture(SeulementCoches)) {
    // Despite the field names, CptBQ is the account debited with the charge and CptDeb, further
    // down, the one credited. Accounts are stored as typed, so they are padded here.
    if (a.HT != Currency()) {
      Gen.AjouterLigne(jour, "", a.LibEcr, a.HT, Currency(), CompleterZerosCompte(a.CptBQ), "", 0, "", "", -1);
      avancer();
    }
    if (a.TVA != Currency()) {
      Gen.AjouterLigne(jour, "", a.LibEcr, a.TVA, Currency(), CompleterZerosCompte(a.CptTVA), "", 0, "", "", -1);
      avancer();
    }
    // Balances the debits above as long as TTC equals HT + TVA, which CalculerAgio provides. Only
    // this line carries taoChargeAPayer and coAgios.
    if (a.TTC != Currency()) {
      Gen.AjouterLigne(jour, "", a.LibEcr, Currency(), a.TTC, CompleterZerosCompte(a.CptDeb), taoChargeAPayer, coAgios, a.TTC, false, 0, 0, "", 0, "",
                       false, "");
      avancer();
    }
  }
}

// Takes the ticked rows only and runs without preview or progress.
std::unique_ptr<TORIGenRetour> GenererEcritureAgiosAuto(bool SaisieAnaAuto) {
  TGenererEcritureAssistant gen;
  PreparerEcritureAgios(gen, true);
  return gen.GenererSansPrevisualisation(SaisieAnaAuto);
}

// Builds the printed table for one type, with ticked and unticked rows. Without rows it returns
// false and leaves E untouched. The sort on AG_CPT_DEB is essential: the loop starts a new group
// whenever that account changes, so unsorted rows would split an account into several groups.
bool EditionAgios(TTypeAgio Type, TEditionTableau& E) {
  const std::vector<TAgio> lignes = LireAgios(TypeAgios(Type), "AG_CPT_DEB, AG_CPT_BQ");
  if (lignes.empty()) return false;
  const bool np1 = RevisionApresFinExercice();
  const std::string titreNM1 = "HT " + DateToStr(DateAgiosNM1());
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  E = TEditionTableau();
  E.Titre = Type == taService ? "Services bancaires" : "Intérêts de découvert";
  E.Paysage = true;
  E.Cabinet = RaisonSocialeCabinet();
  E.Dossier = NomDossier();
  E.EnTetes = {DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()), LibellePeriodeTraitement()};
  E.Pied = RaisonSocialeCabinet();
  E.PiedDateHeure = true;
  E.Colonnes = {{"Cpt à débiter", 24, false}, {"Libellé compte", 50, false}, {"Libellé écriture", 50, false}, {"HT", 24, true},
                {"TVA", 24, true},           {"TTC", 24, true}};
  // The previous year's column is dropped when the revision is after the end of the exercise,
  // which leaves 7 columns instead of 8. Each row built below follows the same test, or its cells
  // would shift under the wrong headings.
  if (!np1) E.Colonnes.push_back({titreNM1, 26, true});
  E.Colonnes.push_back({"", 8, false});
  struct TSommes {
    Currency HT, TVA, TTC, HTNM1, TVANM1, TTCNM1;
    // Looks at the current amounts only; the previous year's do not count.
    bool Montant() const { return HT != Currency() || TVA != Currency() || TTC != Currency(); }
  };
  // Tout is false for the ticked and unticked sums, whose lines print only the HT of the previous
  // year. Its VAT and total are needed just for the overall sums.
  const auto ajouter = [](TSommes& S, const TAgio& A, bool Tout) {
    S.HT = KELFormater::ArrondiMonnetaire(S.HT + A.HT);
    S.TVA = KELFormater::ArrondiMonnetaire(S.TVA + A.TVA);
    S.TTC = KELFormater::ArrondiMonnetaire(S.TTC + A.TTC);
    S.HTNM1 = KELFormater::ArrondiMonnetaire(S.HTNM1 + A.HTNM1);
    if (!Tout) return;
    S.TVANM1 = KELFormater::ArrondiMonnetaire(S.TVANM1 + A.TVANM1);
    S.TTCNM1 = KELFormater::ArrondiMonnetaire(S.TTCNM1 + A.TTCNM1);
  };
  const auto ligne = [&](const std::string& Libelle, Currency HT, Currency TVA, Currency TTC, const std::string& NM1) {
    std::vector<std::string> l{Libelle, "", "", mt(HT), mt(TVA), mt(TTC)};
    if (!np1) l.push_back(NM1);
    return l;
  };
  // Prints the total, then the previous year's amounts on a line of their own, under the HT, TVA
  // and TTC columns. The split by tick follows only when both parts have an amount, since
  // otherwise one of them would merely repeat the total.
  const auto totaux = [&](const std::string& Libelle, const TSommes& Tous, const TSommes& Coches, const TSommes& NonCoches) {
    E.Lignes.push_back(ligne(Libelle, Tous.HT, Tous.TVA, Tous.TTC, ""));
    if (!np1) E.Lignes.push_back({titreNM1, "", "", mt(Tous.HTNM1), mt(Tous.TVANM1), mt(Tous.TTCNM1)});
    if (Coches.Montant() && NonCoches.Montant()) {
      E.Lignes.push_back(ligne("Total sélection", Coches.HT, Coches.TVA, Coches.TTC, mt(Coches.HTNM1)));
      E.Lignes.push_back(ligne("Total non sélection", NonCoches.HT, NonCoches.TVA, NonCoches.TTC, mt(NonCoches.HTNM1)));
    }
  };
  TSommes tous, coches, nonCoches, gTous, gCoches, gNonCoches;
  std::string compte;
  // Needed because compte starts empty: a first row with a blank account would otherwise look like
  // the same group and get no heading.
  bool premier = true;
  for (const TAgio& a : lignes) {
    if (premier || a.CptDeb != compte) {
      // Closes the previous group before compte and the sums are overwritten. The sums with a g
      // run through to the general total and are not reset.
      if (!premier) totaux("Total du compte n°" + compte, tous, coches, nonCoches);
      compte = a.CptDeb;
      E.Lignes.push_back({compte, LibelleCompte(CompleterZerosCompte(compte))});
      tous = coches = nonCoches = {};
      premier = false;
    }
    std::vector<std::string> l{a.CptBQ, a.LibCptBQ, a.LibEcr, mt(a.HT), mt(a.TVA), mt(a.TTC)};
    if (!np1) l.push_back(mt(a.HTNM1));
    l.push_back(a.Transfert ? "X" : "");
    E.Lignes.push_back(l);
    ajouter(tous, a, true);
    ajouter(gTous, a, true);
    ajouter(a.Transfert ? coches : nonCoches, a, false);
    ajouter(a.Transfert ? gCoches : gNonCoches, a, false);
  }
  // The loop closes a group only when the next one starts, so the last is closed here. There is at
  // least one, as an empty list returned early.
  totaux("Total du compte n°" + compte, tous, coches, nonCoches);
  totaux("Total Général", gTous, gCoches, gNonCoches);
  return true;
}

}  // namespace kel
