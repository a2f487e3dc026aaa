// The domestic consumption taxes (see TIC.h).
#include "yearend/tic/TIC.h"

#include <algorithm>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Keeps the consumption tax declarations of the open dossier in the tables TIC_GEN and TIC_CERFA
// and turns them into accounting entries. A declaration is one TIC_GEN row, found by year and end
// month, plus the TIC_CERFA cells whose codes begin with the same six digits, so PrefixeTIC ties
// generation, list, deletion and, through ReferenceEcrTIC, the entry together. ListeTIC loads the
// rows with their amounts, ProvisionsTIC and EnregistrerProvisionsTIC carry the prorata figures to
// and from an editor, and PreparerEcritureTIC fills the generator from one loaded row. The row
// must hold the current prorata before that last step, since it is not read again there.
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
std::unique_ptr<TKELQuery> Requete(const std::string& Sql) { return KELBdd::CreerRequete("DB_D_REVISION", Sql); }
bool Existe(const std::string& Sql) { return KELBdd::CompterNbEnregRequete("DB_D_REVISION", Sql) > 0; }
struct TDate {
  int A = 0, M = 0, J = 0;
};
TDate Decoder(TDateTime D) {
  TDate d;
  DecodeDate(D, d.A, d.M, d.J);
  return d;
}
std::string FiltreGen(int Annee, int Mois) { return Format("(TIC_GEN_ANNEE = %d) AND (TIC_GEN_MOIS = %d)", Annee, Mois); }
// A cell code is the six-digit prefix followed by the suffix: 2024, 3 and "_TIC_APAYER" give
// "202403_TIC_APAYER".
std::string Cle(int Annee, int Mois, const char* Suffixe) { return PrefixeTIC(Annee, Mois) + Suffixe; }
// The cell's row, when there is one.
std::unique_ptr<TKELQuery> Cellule(int Annee, int Mois, const char* Suffixe) {
  std::unique_ptr<TKELQuery> q = Requete("SELECT TIC_VALEUR, TIC_TEXTE FROM TIC_CERFA WHERE TIC_CODE = " + Jet().Texte(Cle(Annee, Mois, Suffixe)));
  if (q->Eof()) return nullptr;
  return q;
}
// A missing row and a null amount both read as zero, so an amount the form never computed is shown
// as 0 in the list.
Currency ValeurCellule(int Annee, int Mois, const char* Suffixe, bool* Presente = nullptr) {
  std::unique_ptr<TKELQuery> q = Cellule(Annee, Mois, Suffixe);
  if (Presente != nullptr) *Presente = q != nullptr;
  if (q == nullptr || q->FieldByName("TIC_VALEUR").IsNull()) return Currency();
  return Currency::DepuisDouble(q->FieldByName("TIC_VALEUR").AsFloat());
}
// A stored provision of -1 marks none.
Currency Provision(TKELQuery& Q) {
  // Null reads zero, as the -1 marker does below, so callers have a single value to test for "no
  // provision".
  if (Q.FieldByName("TIC_GEN_PRORATA_PROVISION").IsNull()) return Currency();
  const Currency c = Currency::DepuisDouble(Q.FieldByName("TIC_GEN_PRORATA_PROVISION").AsFloat());
  return c == Currency::DepuisEntier(-1) ? Currency() : c;
}
// Last month of the quarter, by integer division: month 5 gives (4 / 3 + 1) * 3 = 6, and month 6
// gives (5 / 3 + 1) * 3 = 6 too.
int FinTrimestre(int Mois) { return ((Mois - 1) / 3 + 1) * 3; }
// Defined by exclusion, so an unexpected letter in a row takes the quarterly path here just as it
// falls through to the quarterly lists in PeriodesTIC and MoisPeriodesTIC.
bool Quarterly(char P) { return P != 'M' && P != 'A'; }
// The day of a quarterly entry dated in the revision month without provision: always a valid day of that month.
int JourTrimestre(int Annee, int Mois) {
  switch (Mois) {
    case 1: case 3: case 10: case 12: return 31;
    case 2: return DaysInAMonth(Annee, 2);
    default: return 30;  // April to September, and November (its last day)
  }
}
// The dossier's settings row: its Boolean and text columns.
bool ParamBooleen(const char* Champ) {
  // Champ is pasted into the SQL because a column name cannot be bound as a parameter: pass column
  // names only. No settings row, or a null column, reads as false.
  std::unique_ptr<TKELQuery> q = Requete(Format("SELECT %s FROM TIC_PARAM", Champ));
  return !q->Eof() && !q->FieldByName(Champ).IsNull() && q->FieldByName(Champ).AsBoolean();
}
// Trimmed, so a journal made of blanks counts as empty and PreparerEcritureTIC refuses it like a
// missing one.
std::string ParamTexte(const char* Champ) {
  std::unique_ptr<TKELQuery> q = Requete(Format("SELECT %s FROM TIC_PARAM", Champ));
  return q->Eof() || q->FieldByName(Champ).IsNull() ? std::string() : Trim(q->FieldByName(Champ).AsString());
}

}  // namespace

bool ArretActiviteTIC() {
  // The commons base holds the rows of many dossiers, hence the two keys, whereas TIC_PARAM is
  // read without a filter. The query is created with false and opened by hand once both parameters
  // are bound.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE CAB_CODE = :CAB AND DOS_CODE = :DOS", false);
  q->ParamByName("CAB").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS").SetAsString(CodeDossierEnCours());
  q->Open();
  q->First();
  return !q->Eof() && !q->FieldByName("DOS_ARRET_ACTIVITE").IsNull() && q->FieldByName("DOS_ARRET_ACTIVITE").AsInteger() > 0;
}

std::string PorteTIC(TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  (void)DebutEx;
  const int fin = Decoder(FinEx).A;
  // An exercise ending in 2022 gets in only when the revision date lies past its end: one ending
  // 30/09/2022 is refused on 30/09/2022 and accepted on 31/10/2022. One ending in 2021 is refused
  // whatever the revision date.
  if (fin >= PremiereAnneeTIC || (fin == PremiereAnneeTIC - 1 && Revision > FinEx)) return "";
  return Format("La déclaration des TIC n'est pas accessible pour un exercice antérieur à %d.", PremiereAnneeTIC);
}

TAnneesTIC AnneesTIC(TDateTime DebutEx, TDateTime FinEx) {
  TAnneesTIC r;
  const int debut = Decoder(DebutEx).A, fin = Decoder(FinEx).A;
  // An exercise from 01/07/2024 to 30/06/2025 runs through 2022 to 2025, drops 2022 and lists
  // 2023, 2024 and 2025, with 2024 selected.
  for (int a = debut - 2; a <= fin; ++a)
    if (a >= PremiereAnneeTIC) r.Annees.push_back(a);
  // For an exercise from 2022 into 2023 only 2023 is listed: the start year is not found and
  // Selection keeps 0.
  if (std::find(r.Annees.begin(), r.Annees.end(), debut) != r.Annees.end()) r.Selection = debut;
  return r;
}

// Must keep the size and order of MoisPeriodesTIC: the window takes the index chosen among these
// names and looks the end month up in the other list.
std::vector<std::string> PeriodesTIC(char Periodicite) {
  if (Periodicite == 'M')
    return {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"};
  if (Periodicite == 'A') return {"Décembre"};
  return {"Mars", "Juin", "Septembre", "Décembre"};
}

std::vector<int> MoisPeriodesTIC(char Periodicite) {
  if (Periodicite == 'M') return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  if (Periodicite == 'A') return {12};
  return {3, 6, 9, 12};
}

int PeriodeSuivanteTIC(char Periodicite, int DernierMois) {
  const std::vector<int> mois = MoisPeriodesTIC(Periodicite);
  const auto i = std::find(mois.begin(), mois.end(), DernierMois);
  if (i == mois.end()) return 0;
  const int rang = static_cast<int>(i - mois.begin());
  // Quarterly after June: rank 1, so index 2, September. December has no successor and returns its
  // own rank: 11 monthly, 3 quarterly, 0 annual.
  return DernierMois == 12 ? rang : rang + 1;
}

// The zero padding matters for the LIKE filters built on this prefix: an unpadded "20241" for
// January would also match the cells of 202410, 202411 and 202412.
std::string PrefixeTIC(int Annee, int Mois) { return Format("%04d%02d", Annee, Mois); }
std::string ReferenceEcrTIC(int Annee, int Mois) { return "ORI_RTIC" + PrefixeTIC(Annee, Mois); }

TDatesTIC DatesPeriodeTIC(int Annee, int Mois, char Periodicite, bool ArretActivite, TDateTime Revision, TDateTime FinEx) {
  // First month of the period: a quarter declared for June starts at 6 - 2 = 4, so on 01/04, a
  // month declared for June on 01/06, a year on 01/01.
  const int premier = Periodicite == 'A' ? 1 : Periodicite == 'M' ? Mois : FinTrimestre(Mois) - 2;
  TDatesTIC d;
  d.Debut = Format("01/%02d/%04d", premier, Annee);
  int moisFin = Mois, jour = DaysInAMonth(Annee, Mois);
  if (ArretActivite) {
    // The period ends in the revision month, on a day that month has.
    moisFin = Decoder(Revision).M;
    // Only month and day follow the revision date; the year stays the declared one. A June 2024
    // quarter revised in May ends on 31/05/2024.
    jour = DaysInAMonth(Annee, moisFin);
    const TDate fin = Decoder(FinEx);
    // An exercise ending 15/06/2024 and revised in June ends the June period on the 15th. The
    // minimum keeps the day within the declared year's month: an exercise end on 29 February gives
    // 28 for a 2025 declaration.
    if (Mois == moisFin && fin.M == moisFin) jour = std::min(fin.J, jour);
  }
  d.Fin = Format("%02d/%02d/%04d", jour, moisFin, Annee);
  return d;
}

bool DeclarationExisteTIC(int Annee, int Mois) { return Existe("SELECT TIC_GEN_ANNEE FROM TIC_GEN WHERE " + FiltreGen(Annee, Mois)); }

// Can be run again on an existing declaration: cells already there keep their amounts, missing
// ones are added, and the dates and ticks are written afresh.
void GenererDeclarationTIC(int Annee, int Mois, char Periodicite, const std::vector<std::string>& CodesPages, const TDatesTIC& Dates) {
  const std::string prefixe = PrefixeTIC(Annee, Mois);
  std::vector<std::string> cles;
  // The form pages name their cells with "#" in place of the declaration: for March 2024
  // "#_TIC_FIN" becomes "202403_TIC_FIN".
  for (const std::string& c : CodesPages) cles.push_back(StringReplace(c, "#", prefixe, rfReplaceAll));
  cles.push_back(prefixe + "_DATE_GENERATION");
  std::vector<std::string> existantes;
  {
    std::unique_ptr<TKELQuery> q = Requete("SELECT TIC_CODE FROM TIC_CERFA WHERE TIC_CODE LIKE " + Jet().Texte(prefixe + "%"));
    for (q->First(); !q->Eof(); q->Next()) existantes.push_back(q->FieldByName("TIC_CODE").AsString());
  }
  // binary_search needs the order of std::string comparison, which a database's own sort order
  // need not follow, so the codes are sorted here and not in the query.
  std::sort(existantes.begin(), existantes.end());
  const bool elec = ParamBooleen("TIC_PARAM_PERI_ELECT"), gaz = ParamBooleen("TIC_PARAM_PERI_GAZ"), charbon = ParamBooleen("TIC_PARAM_PERI_CHARBON");
  // Opened once the existing cells and the settings are read, and ended by Terminer after the last
  // write, so that cells and TIC_GEN row belong to one block. An exception leaves the method
  // without reaching Terminer.
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (const std::string& c : cles) {
    if (std::binary_search(existantes.begin(), existantes.end(), c)) continue;
    Revision("INSERT INTO TIC_CERFA (TIC_CODE) VALUES (" + Jet().Texte(c) + ")");
    // The new code joins the list at its sorted place: a code that two pages share is then found
    // by the next search and inserted only once.
    existantes.insert(std::upper_bound(existantes.begin(), existantes.end(), c), c);
  }
  // Only the cells the pages hold are written.
  const auto ecrire = [&](const char* Suffixe, const std::string& Texte) {
    Revision("UPDATE TIC_CERFA SET TIC_TEXTE = " + Jet().Texte(Texte) + " WHERE TIC_CODE = " + Jet().Texte(prefixe + Suffixe));
  };
  ecrire("_TIC_DEBUT", Dates.Debut);
  ecrire("_TIC_FIN", Dates.Fin);
  ecrire("_COCHE_E", elec ? "X" : "");
  ecrire("_COCHE_GN", gaz ? "X" : "");
  ecrire("_COCHE_C", charbon ? "X" : "");
  // An existing row is left as it is, so its prorata months and provision survive a new
  // generation.
  if (!DeclarationExisteTIC(Annee, Mois)) {
    try {
      // A letter other than 'M' and 'A' is stored as 'T', which keeps the column to the three
      // known values.
      Revision(Format("INSERT INTO TIC_GEN (TIC_GEN_ANNEE, TIC_GEN_MOIS, TIC_GEN_PERIODICITE) VALUES (%d, %d, %s)", Annee, Mois,
                      Jet().Texte(std::string(1, Periodicite == 'M' || Periodicite == 'A' ? Periodicite : 'T')).c_str()));
    } catch (const std::exception&) {
      // Another session stored the declaration meanwhile: its key refused this second row, the one there stands.
      if (!DeclarationExisteTIC(Annee, Mois)) throw;
    }
  }
  bloc.Terminer();
}

// Row and cells must go together: cells left behind would count as existing at the next generation
// of that month and bring back their old amounts.
void SupprimerDeclarationTIC(int Annee, int Mois) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision("DELETE FROM TIC_GEN WHERE " + FiltreGen(Annee, Mois));
  // The prefix holds digits only: LIKE matches it exactly.
  Revision("DELETE FROM TIC_CERFA WHERE TIC_CODE LIKE " + Jet().Texte(PrefixeTIC(Annee, Mois) + "%"));
  bloc.Terminer();
}

std::vector<TLigneTIC> ListeTIC(int Annee) {
  std::vector<TLigneTIC> lignes;
  std::unique_ptr<TKELQuery> q = Requete(Format("SELECT * FROM TIC_GEN WHERE TIC_GEN_ANNEE = %d ORDER BY TIC_GEN_ANNEE, TIC_GEN_MOIS", Annee));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneTIC l;
    l.Annee = q->FieldByName("TIC_GEN_ANNEE").AsInteger();
    l.Mois = q->FieldByName("TIC_GEN_MOIS").IsNull() ? 0 : q->FieldByName("TIC_GEN_MOIS").AsInteger();
    const std::string p = q->FieldByName("TIC_GEN_PERIODICITE").IsNull() ? std::string() : Trim(q->FieldByName("TIC_GEN_PERIODICITE").AsString());
    // An empty periodicity reads as quarterly, the default that TLigneTIC carries too.
    l.Periodicite = p.empty() ? 'T' : p[0];
    l.ProrataMois = q->FieldByName("TIC_GEN_PRORATA_MOIS").IsNull() ? 0 : q->FieldByName("TIC_GEN_PRORATA_MOIS").AsInteger();
    l.Provision = Provision(*q);
    lignes.push_back(l);
  }
  // The amounts are not in TIC_GEN: each row needs two cell lookups, made once the row query has
  // been read to its end.
  for (TLigneTIC& l : lignes) {
    l.APayer = ValeurCellule(l.Annee, l.Mois, "_TIC_APAYER");
    l.Excedent = ValeurCellule(l.Annee, l.Mois, "_TICFE_RBST");
  }
  return lignes;
}

Currency ProrataTIC(Currency Base, int Mois, int NbMoisFixe) {
  if (NbMoisFixe == 0) return Currency();
  // Multiplied before dividing, then rounded: a base of 1000 over 2 months of 3 gives 2000 / 3 =
  // 666.67, so 667.
  return Currency::DepuisEntier(KELFormater::Arrondi(Base.EnDouble() * Mois / NbMoisFixe));
}

TProvisionsTIC ProvisionsTIC(const TLigneTIC* Ligne, int AnneeSelection, TDateTime DebutEx, TDateTime FinEx, TDateTime Revision) {
  TProvisionsTIC p;
  // No provision rows without a declaration, for one that shows an excess, or for a monthly one.
  if (Ligne == nullptr || Ligne->Excedent != Currency() || Ligne->Periodicite == 'M') return p;
  const TDate rev = Decoder(Revision);
  const auto charger = [&] {
    p.Base = Ligne->APayer;
    p.Mois = Ligne->ProrataMois;
    p.Resultat = Ligne->Provision;
  };
  if (Quarterly(Ligne->Periodicite)) {
    p.NbMoisFixe = 3;
    // A quarter ending in June has a provision when the revision falls in May (6 - 1) or April (6
    // - 2). In June itself the period is complete and no provision is shown.
    if (Ligne->Mois - 1 == rev.M || Ligne->Mois - 2 == rev.M) {
      p.Provision = true;
      charger();
    }
    return p;
  }
  p.NbMoisFixe = 12;
  p.Provision = true;
  charger();
  // Needs an exercise astride two years, revised in its end year: for 01/07/2024 to 30/06/2025
  // revised in March 2025, the 2025 row also brings up December 2024.
  if (Decoder(DebutEx).A != Decoder(FinEx).A && rev.A == Decoder(FinEx).A) {
    p.ProvisionNm1 = true;
    std::unique_ptr<TKELQuery> q = Requete("SELECT * FROM TIC_GEN WHERE " + FiltreGen(AnneeSelection - 1, 12));
    // Without a December row the flag stays true and the figures stay 0: the line is shown empty,
    // and saving it matches no TIC_GEN row.
    if (!q->Eof()) {
      p.BaseNm1 = ValeurCellule(AnneeSelection - 1, 12, "_TIC_APAYER");
      p.MoisNm1 = q->FieldByName("TIC_GEN_PRORATA_MOIS").IsNull() ? 0 : q->FieldByName("TIC_GEN_PRORATA_MOIS").AsInteger();
      p.ResultatNm1 = Provision(*q);
    }
  }
  return p;
}

void EnregistrerProvisionsTIC(const TLigneTIC& Ligne, int AnneeSelection, const TProvisionsTIC& P) {
  const auto ecrire = [](int Annee, int Mois, int NbMois, Currency Resultat) {
    Revision(Format("UPDATE TIC_GEN SET TIC_GEN_PRORATA_MOIS = %d, TIC_GEN_PRORATA_PROVISION = %s WHERE ", NbMois, KELValSQL::Monnaie(Resultat).c_str()) +
             FiltreGen(Annee, Mois));
  };
  // Only the lines flagged as shown are written; the figures of a hidden line stay as stored.
  // These are plain updates, so no declaration is created here.
  if (P.Provision) ecrire(Ligne.Annee, Ligne.Mois, P.Mois, P.Resultat);
  if (P.ProvisionNm1) ecrire(AnneeSelection - 1, 12, P.MoisNm1, P.ResultatNm1);
}

bool EcritureProvisionTIC(const TLigneTIC& Ligne, TDateTime Revision) {
  const TDate rev = Decoder(Revision);
  if (Ligne.Periodicite == 'M') return false;
  // Revised on 31/05/2024, the June 2024 quarter is a provision, since FinTrimestre(5) = 6 differs
  // from 5. Revised in June, the same row is booked as a declaration.
  if (Quarterly(Ligne.Periodicite)) return Ligne.Annee == rev.A && Ligne.Mois != rev.M && Ligne.Mois == FinTrimestre(rev.M);
  return true;
}

bool EcritureEnPlageTIC(const TLigneTIC& Ligne, TDateTime DebutEx, TDateTime Revision) {
  const TDate debut = Decoder(DebutEx), rev = Decoder(Revision);
  // Year * 12 + month numbers the months without a gap: December 2023 is 24288 and January 2024 is
  // 24289, so periods of different years compare directly.
  const int ligne = Ligne.Annee * 12 + Ligne.Mois;
  if (ligne < debut.A * 12 + debut.M) return false;
  if (Ligne.Periodicite == 'A') return true;
  if (ligne <= rev.A * 12 + rev.M) return true;
  // A quarter still running lies ahead of the revision month and fails the test above; it is let
  // through here because its provision can already be booked.
  return Quarterly(Ligne.Periodicite) && Ligne.Mois % 3 == 0 && FinTrimestre(rev.M) == Ligne.Mois && rev.M != Ligne.Mois;
}

std::vector<std::string> PreparerEcritureTIC(TGenererEcritureAssistant& Gen, const TLigneTIC& Ligne, bool Auto) {
  const TFiltreCabinet plan{"TIC_UTIL_NPC", DossierSousNPC(), true};
  const std::string charge = LireValeurDossierCompte("TIC_PARAM", "TIC_PARAM_CPT_CHARGE", nullptr, plan);
  const std::string aPayer = LireValeurDossierCompte("TIC_PARAM", "TIC_PARAM_CPT_CHARGE_APAYER", nullptr, plan);
  const std::string autre = LireValeurDossierCompte("TIC_PARAM", "TIC_PARAM_AUTRE_IMPOT", nullptr, plan);
  std::vector<std::string> refus;
  // The account refusals are gathered, not returned one by one, so that the window can show them
  // together. The generator is not touched before every refusal has been ruled out.
  if (charge.empty()) refus.push_back("Le compte de charge n'est pas renseigné !");
  if (aPayer.empty()) refus.push_back("Le compte de charge à payer n'est pas renseigné !");
  if (autre.empty()) refus.push_back("Le compte de charge à payer n'est pas renseigné !");
  if (!refus.empty()) return refus;

  const TDate rev = Decoder(DatePassageRevision());
  const bool provision = EcritureProvisionTIC(Ligne, DatePassageRevision());
  const std::string journal = ParamTexte("TIC_PARAM_JNL");
  // A declaration without journal could not be booked: refused also when the dossier has no settings row.
  if (!provision && journal.empty())
    return {Auto ? "Le journal d'OD n'a pas été renseigné dans les paramètres!" : "Le journal d'OD n'a pas été renseigné dans les paramètres !"};

  // The period's last day, read from its cell; a text that is not a date of that month gives the month's last day.
  int fin = 0;
  if (std::unique_ptr<TKELQuery> q = Cellule(Ligne.Annee, Ligne.Mois, "_TIC_FIN"); q != nullptr && !q->FieldByName("TIC_TEXTE").IsNull()) {
    TDateTime d = 0;
    if (TryStrToDate(Trim(q->FieldByName("TIC_TEXTE").AsString()), d)) fin = Decoder(d).J;
  }
  int a = 0, mo = 0, j = 0;
  // A row of a later year, or with a month after the revision month, is dated in the revision
  // month, the others in their own month. The June 2024 provision revised on 15/05/2024 is dated
  // 31/05/2024.
  if (Ligne.Annee > rev.A || rev.M < Ligne.Mois) {
    a = rev.A;
    mo = rev.M;
    if (Ligne.Annee > rev.A) j = rev.J;
    else j = provision ? DaysInAMonth(a, mo) : rev.J;
    if (!provision && Quarterly(Ligne.Periodicite)) j = JourTrimestre(a, mo);
  } else {
    a = Ligne.Annee;
    mo = Ligne.Mois;
    // A declaration takes the day of its "_TIC_FIN" cell: a period cut on 15/06/2024 is booked on
    // the 15th. A provision, or a cell without a readable date, takes the month's last day.
    j = provision || fin <= 0 ? DaysInAMonth(a, mo) : std::min(fin, DaysInAMonth(a, mo));
  }
  // Built from the declaration's month and not from the entry's date: the June 2024 provision
  // dated in May still carries "ORI_RTIC202406", the reference under which the window looks for
  // it.
  const std::string reference = ReferenceEcrTIC(Ligne.Annee, Ligne.Mois);
  Gen.MultiEcriture = false;
  Gen.InitEcriture(a, mo, MonnaieDossier(), provision ? JournalRevision() : journal, provision, reference);
  const Currency montant = provision ? Ligne.Provision : Ligne.APayer;
  // A zero amount adds no line; the generator then holds only its header.
  if (montant != Currency()) {
    const std::string libelle = Format("TIC %d%02d à payer ", a, mo);
    // Two lines of the same amount in opposite columns keep the entry balanced: the charge account
    // against aPayer for a provision, or against autre for a declaration.
    Gen.AjouterLigne(j, "", libelle, montant, Currency(), charge, "", 0, "", "", -1);
    Gen.AjouterLigne(j, "", libelle, Currency(), montant, provision ? aPayer : autre, taoChargeAPayer, coTIC, montant, false, 0, 0, "", 0, "", false, "");
  }
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(reference, true);
  Gen.SetFctCode("RTIC");
  Gen.SousTitre = "TIC à payer";
  Gen.SetCodeORI(coTIC);
  Gen.SetTitreRapprochement("Rapprochement TIC");
  return {};
}

std::unique_ptr<TORIGenRetour> GenererEcritureTICAuto(bool SaisieAnaAuto) {
  (void)SaisieAnaAuto;  // the consumption taxes' entries take no automatic analytic input
  const auto refus = [](const std::string& Message) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back(Message);
    return r;
  };
  if (const std::string porte = PorteTIC(DebutExercice(), FinExercice(), DatePassageRevision()); !porte.empty()) return refus(porte);
  const TDate rev = Decoder(DatePassageRevision());
  const std::vector<TLigneTIC> liste = ListeTIC(AnneesTIC(DebutExercice(), FinExercice()).Selection);
  const char periodicite = liste.empty() ? 'A' : liste.back().Periodicite;
  // End month sought for a revision in May: 5 monthly, 6 quarterly, 12 annual. The periodicity is
  // that of the last row listed, annual when the list is empty.
  const int mois = periodicite == 'M' ? rev.M : Quarterly(periodicite) ? FinTrimestre(rev.M) : 12;
  const auto trouvee = std::find_if(liste.begin(), liste.end(), [&](const TLigneTIC& l) { return l.Annee == rev.A && l.Mois == mois; });
  std::string message;
  if (trouvee == liste.end())
    message = Format("Il n'y a pas de déclaration de générée au %d/%d", periodicite == 'A' ? rev.M : mois, rev.A);
  // The current row: the one found, else the list's last.
  const TLigneTIC* courante = trouvee != liste.end() ? &*trouvee : liste.empty() ? nullptr : &liste.back();
  // The fallback row is never booked: when the period's row was not found, message is already set
  // and the refusal follows. That row only decides which text is returned.
  if (courante == nullptr || courante->Provision == Currency()) message = "Il n'y a pas d'écriture à générer";
  if (!message.empty()) return refus(message);
  TGenererEcritureAssistant gen;
  const std::vector<std::string> r = PreparerEcritureTIC(gen, *courante, true);
  if (!r.empty()) return refus(r.back());
  return gen.GenererSansPrevisualisation(false);
}

}  // namespace kel
