// The dossier side of the VAT toolbox: regime and form type, return periods, account classifiers, the dossier's
// VAT options and transfer settings, the root lists, the settlement entries, the return lock and two helpers
// (see OutilsTVA.h).
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "accounting/PlanComptable.h"
#include "accounting/ReglesCompte.h"
#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELDateHeure.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELCodes.h"
#include "foundation/KELListes.h"
#include "vat/common/OutilsTVA.h"
#include "vat/common/OutilsTVAInternes.h"

namespace kel {

namespace {

// Compares texts, not numbers: with the root "4457", account "44571" matches and "445" does not.
// An empty list of roots gives false.
bool CommenceParUne(const std::string& Compte, std::initializer_list<const char*> Racines) {
  for (const char* racine : Racines)
    if (EstPrefixeDe(racine, Compte)) return true;
  return false;
}

// The day comes from DaysInAMonth, so leap years are covered: month 2 of 2024 gives the 29th. The
// month must already lie between 1 and 12; ProchainePeriodeDeclaration wraps its own months and
// does not pass through here.
TDateTime DernierJourMois(int32_t Annee, int32_t Mois) { return EncodeDate(Annee, Mois, DaysInAMonth(Annee, Mois)); }


// A regular return of the month: neither instalment nor group, of an ordinary or member taxable person.
std::string ClauseDeclarationReguliere(int32_t Annee, int32_t Mois) {
  // The kind of taxable person is not part of this text: LireDatesDeclarationAnnuelle appends
  // CT_ASSUJETTI = 0, EstDebutExerciceSansDeclaration CT_ASSUJETTI < 2. The query that takes the
  // clause must have CERFA_TVA in its FROM.
  return Format("CERFA_TVA.CT_ANNEE = %d AND CERFA_TVA.CT_MOIS = %d AND CERFA_TVA.CT_ACOMPTE = FALSE AND "
                "CERFA_TVA.CT_GROUPE = FALSE",
                Annee, Mois);
}

// The ";" list with its CR LF line breaks made separators, then only the roots Garder keeps, in order.
template <typename F>
std::string FiltrerRacines(const std::string& Liste, F&& Garder) {
  // Done before the split, so that a setting typed one root per line is cut like a ";" list:
  // "601", CR LF, "658" becomes "601;658".
  std::string reste = StringReplace(Liste, "\r\n", ";", rfReplaceAll);
  std::string resultat;
  while (!reste.empty()) {
    // The extraction takes the first element off reste, which is what makes the loop end.
    const std::string element = KELChaine::ExtraireEltSyntaxical(reste, ";");
    if (!Garder(element)) continue;
    // The separator goes in only once something has been kept, so a refused first element leaves
    // no leading ";": "765;601;658" under the class 6 filter gives "601;658".
    resultat += (resultat.empty() ? "" : ";") + element;
  }
  return resultat;
}

// The gate of the root lists: while it is false, the routines that build them return empty lists
// without reading a setting, even when the caller passed a list.
bool YearEndEnCours() { return AppliEnCours().count(aORI) != 0; }

std::string ValeurParamTVA(const std::string& Champ, const std::string& Liste, TMemTable* DataSetDossier,
                           TMemTable* DataSetCabinet) {
  // A list passed by the caller wins outright; neither dataset nor base is then consulted.
  if (!Liste.empty()) return Liste;
  return LireValeurDossierTexte("PARAM_TVA", Champ, DataSetDossier, {}, DataSetCabinet);
}

// The three root settings of one PARAM_TVA row: the dataset's current row, else the first row of the base.
void LireRacinesParamTVA(TMemTable* DataSet, const std::string& Alias, std::string Valeurs[3]) {
  // The positions are a contract with ChargerRacinesParamTVA, which reads 0 as TTC, 1 as Inv6 and
  // 2 as purchases under franchise. Change the order in both places or in neither.
  static const char* const Champs[3] = {"TP_RAC_TTC", "TP_RAC_INV6", "TP_RAC_ACH_FRAN"};
  // Declared outside the block below because source points into it until the values are read.
  std::unique_ptr<TKELQuery> requete;
  TMemTable* source = DataSet;
  if (source == nullptr) {
    requete = KELBdd::CreerRequete(Alias, "SELECT TP_RAC_TTC, TP_RAC_INV6, TP_RAC_ACH_FRAN FROM PARAM_TVA ORDER BY TP_CODE");
    source = requete.get();
    // Only the routine's own query is moved to its first row; a dataset passed in is read where
    // the caller left it.
    source->First();
  }
  // Without a row the array keeps what it held, so the caller passes empty strings.
  if (source->IsEmpty() || source->Eof()) return;
  // Trimmed here so that a setting made of blanks counts as empty when ChargerRacinesParamTVA
  // decides whether to turn to the firm's value.
  for (int i = 0; i < 3; ++i) Valeurs[i] = Trim(KELMemo::Formater(source->FieldByName(Champs[i]).AsString()));
}

// One reader for both revision bases. The column JNL_CODE is read only when Journal is given,
// which the firm's call does not do. The values come back as stored; ObtenirParamTVA formats and
// trims them.
TEnregParamTVACommun LireParamTVA(const std::string& Alias, std::string* Journal) {
  TEnregParamTVACommun e;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, "SELECT * FROM PARAM_TVA ORDER BY TP_CODE");
  q->First();
  // A base without a row gives a record of empty texts and leaves Journal untouched, which is how
  // the firm's values come to be used by ObtenirParamTVA.
  if (q->Eof()) return e;
  const auto lire = [&](const char* champ) { return q->FieldByName(champ).AsString(); };
  e.TP_CPT_A_PAYER = lire("TP_CPT_A_PAYER");
  e.TP_CPT_A_REPORTER = lire("TP_CPT_A_REPORTER");
  e.TP_RAC_TTC = lire("TP_RAC_TTC");
  e.TP_CPT_ANT_DED = lire("TP_CPT_ANT_DED");
  e.TP_RAC_INV6 = lire("TP_RAC_INV6");
  e.TP_CPT_DEMANDE_REMB = lire("TP_CPT_DEMANDE_REMB");
  e.TP_CPT_TAXES_ASSIMILES = lire("TP_CPT_TAXES_ASSIMILES");
  e.TP_CPT_ACOMPTES = lire("TP_CPT_ACOMPTES");
  e.TP_CPT_AJOUTER = lire("TP_CPT_AJOUTER");
  e.TP_CPT_IMPUTER = lire("TP_CPT_IMPUTER");
  e.TP_RAC_ACH_FRAN = lire("TP_RAC_ACH_FRAN");
  if (Journal != nullptr) *Journal = lire("JNL_CODE");
  return e;
}

}  // namespace

// ---- Settings of the dossier's PARAMETRE row ------------------------------------------------------------------

std::string ParametreTVATexte(const std::string& Champ) {
  const TField* f = TableContexte(TablesDossier().PARAMETRE).FindField(Champ);
  return f == nullptr ? std::string() : f->AsString();
}
bool ParametreTVABooleen(const std::string& Champ) {
  const TField* f = TableContexte(TablesDossier().PARAMETRE).FindField(Champ);
  // A Null counts as false, like an absent column, and is tested before the conversion.
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
Currency ParametreTVAMontant(const std::string& Champ) {
  const TField* f = TableContexte(TablesDossier().PARAMETRE).FindField(Champ);
  return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}

// ---- Regime ---------------------------------------------------------------------------------------------------------

TTypeTVA TypeTVARegime(const std::string& Regime) {
  // The comparison is exact, so the caller passes a trimmed code, as TypeTVADossier does. An empty
  // or unknown code falls through to CA3.
  if (Regime == "ST") return TTypeTVA::ttvaCA12;
  if (Regime == "AST" || Regime == "ADT") return TTypeTVA::ttvaCA12A;
  return TTypeTVA::ttvaCA3;
}

TTypeTVA TypeTVADossier() { return TypeTVARegime(Trim(RegimeDossier())); }

// CA12A has no text of its own here and comes out as "CA12".
std::string TypeCerfaTexte() { return TypeTVADossier() == TTypeTVA::ttvaCA3 ? "CA3" : "CA12"; }

int32_t PeriodiciteTVA() {
  const std::string regime = RegimeDossier();
  // The same three codes that TypeTVARegime maps to CA12 and CA12A: an annual regime added to one
  // list belongs in the other too.
  if (regime == "ST" || regime == "AST" || regime == "ADT") return 2;
  // For these regimes the setting decides: "M" is monthly, and any other value, an empty one or a
  // missing column included, is quarterly.
  if (regime == "ES" || regime == "RS" || regime == "EO") return ParametreTVATexte("PAR_CERFA_TVA_TM") == "M" ? 0 : 1;
  if (regime == "ET" || regime == "RT" || regime == "AET") return 1;
  return 0;
}

bool CadrerSurExercice() {
  // The option is looked at only for an annual dossier that is not on a CA3; for the others a
  // ticked box has no effect.
  if (TypeTVADossier() == TTypeTVA::ttvaCA3 || PeriodiciteTVA() != 2) return false;
  return ParametreTVABooleen("PAR_CADRER_SUR_EXO");
}

bool ActiviteArretee() {
  // Read from the firm's common base at each call, hence a query each time. CalculerPeriodeTVA
  // therefore tests the date before calling it.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_ARRET_ACTIVITE FROM DOSSIER WHERE CAB_CODE = " + LitteralTVA(CodeCabinetEnCours()) +
                         " AND DOS_CODE = " + LitteralTVA(CodeDossierEnCours()));
  q->First();
  // An unknown dossier and a Null both count as an activity still running.
  if (q->Eof() || q->Fields()[0]->IsNull()) return false;
  const int32_t arret = q->Fields()[0]->AsInteger();
  return arret >= 1 && arret <= 3;
}

// The group option counts only on a CA3 dossier. The subsidiary and parent tests below both go
// through this one, so they are false as well when the option is off.
bool GroupeTVA() { return TypeTVADossier() == TTypeTVA::ttvaCA3 && ParametreTVABooleen("PAR_GROUPE_TVA"); }
bool GroupeTVAFiliale() { return GroupeTVA() && EstFilialeIntegree(); }
bool GroupeTVAMere() { return GroupeTVA() && EstMereIntegree(); }

bool AcompteCongesPayesPossible(TTypeTVA Type) {
  if (Type == TTypeTVA::ttvaNull) Type = TypeTVADossier();
  // Type can be imposed by the caller, but the periodicity is still the dossier's.
  if (Type != TTypeTVA::ttvaCA3 || PeriodiciteTVA() != 0) return false;
  const std::string regime = RegimeDossier();
  // ES, RS and EO get this far only when PAR_CERFA_TVA_TM is "M", since PeriodiciteTVA calls them
  // quarterly otherwise.
  for (const char* r : {"AM", "EM", "EO", "ES", "RM", "RS"})
    if (regime == r) return true;
  return false;
}

bool EstMoisAcompteCongesPayes(int32_t Mois) { return Mois == 6 || Mois == 7; }

// ---- Return periods ------------------------------------------------------------------------------------------------

void CalculerPeriodeTVA(TDateTime Date, TDateTime& Debut, TDateTime& Fin) {
  // The period follows the dossier's periodicity: calendar month, calendar quarter, or the annual
  // period. The current exercise's start can move the first day. For an annual dossier, dates
  // stored in the return take precedence over computed ones.
  Debut = 0;
  Fin = 0;
  int y = 0, m = 0, j = 0;
  DecodeDate(Date, y, m, j);
  const TDateTime s = DebutExercice();
  const TDateTime e = FinExercice();
  int sa = 0, sm = 0, sj = 0;
  DecodeDate(s, sa, sm, sj);
  switch (PeriodiciteTVA()) {
    case 0:
      // In the month where the exercise begins, the period begins with it: an exercise opened on
      // 15/03/2024 gives 15/03 to 31/03 for a date of 20/03.
      Debut = EncodeDate(y, m, (m == sm && y == sa) ? sj : 1);
      Fin = DernierJourMois(y, m);
      break;
    case 1: {
      // Integer division rounds the month up to the end of its quarter: month 5 gives (7 / 3) * 3
      // = 6, so April to June; month 12 gives 12.
      const int fin = ((m + 2) / 3) * 3;
      const int debut = fin - 2;
      Fin = DernierJourMois(y, fin);
      Debut = EncodeDate(y, debut, (debut == sm && y == sa) ? sj : 1);
      // Covers an exercise that opens in the second or third month of a quarter, which the test on
      // the first month misses: opened on 01/02, the first quarter runs from 01/02 instead of
      // 01/01.
      if (Debut < s) Debut = s;
      break;
    }
    case 2: {
      TDateTime debut = 0, declaration = 0;
      LireDatesDeclarationAnnuelle(y, m, debut, declaration);
      // Both dates are needed. With one of them absent or unreadable (0), the period is computed
      // below.
      if (debut != 0 && declaration != 0) {
        Debut = debut;
        Fin = declaration;
        break;
      }
      // The time of day is dropped, so an afternoon on the last day of the exercise is not taken
      // as later than it. After the end, a dossier whose activity has ceased stops at the
      // exercise's end; otherwise the period runs to the end of the date's month.
      Fin = (std::floor(Date) > e && ActiviteArretee()) ? e : DernierJourMois(y, m);
      // Without framing on the exercise, the period starts on 1 January of the year in which the
      // exercise begins: an exercise from 01/04/2023 gives 01/01/2023.
      Debut = CadrerSurExercice() ? s : EncodeDate(sa, 1, 1);
      break;
    }
    default: break;
  }
}

TDateTime DebutExerciceDeDate(TDateTime Date) {
  const TDateTime e = FinExercice();
  // Adding 1 to a date moves it by one day: an exercise ending on 31/12/2023 and a date of
  // 15/02/2024 give 01/01/2024. The result goes no further than that day, however late the date.
  // The test on 0 comes before the decoding of e, so an unset end is not decoded.
  if (std::floor(Date) > e && e != 0 && e == DernierJourMois(KELDateHeure::Annee(e), KELDateHeure::Mois(e))) return e + 1;
  return DebutExercice();
}

std::string ProchainePeriodeDeclaration(int32_t AnneeDebut, int32_t MoisDebut, int32_t /*JourDebut*/, int32_t AnneeFin,
                                        int32_t MoisFin, int32_t /*JourFin*/, int32_t Assujetti, bool Groupe) {
  const int32_t periodicite = PeriodiciteTVA();
  if (periodicite == 2) {
    // An annual dossier ignores the stored returns: the month of the exercise's end when framed on
    // it, otherwise December of the starting year.
    return CadrerSurExercice() ? Format("%.2d/%.4d", MoisFin, AnneeFin) : Format("%.2d/%.4d", 12, AnneeDebut);
  }
  // The last row of the identity index: the highest year, month, instalment, group and kind.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI FROM CERFA_TVA");
  bool trouve = false;
  std::tuple<int32_t, int32_t, bool, bool, int32_t> dernier{};
  for (q->First(); !q->Eof(); q->Next()) {
    // Nulls become 0 or false so that the rows can be compared as tuples.
    const auto entier = [&](int i) { return q->Fields()[i]->IsNull() ? 0 : q->Fields()[i]->AsInteger(); };
    const auto booleen = [&](int i) { return !q->Fields()[i]->IsNull() && q->Fields()[i]->AsBoolean(); };
    const auto ligne = std::make_tuple(entier(0), entier(1), booleen(2), booleen(3), entier(4));
    // Tuples compare from left to right, so year and month decide first and the other three only
    // separate rows of the same month. The query has no ORDER BY; the maximum does not depend on
    // the order of the rows.
    if (!trouve || ligne > dernier) dernier = ligne;
    trouve = true;
  }
  // Nothing declared yet: the first period is the month the caller gives as the start.
  if (!trouve) return Format("%.2d/%.4d", MoisDebut, AnneeDebut);
  // Mind the case of the names: the lower-case ones describe the last stored row, Groupe and
  // Assujetti the return being asked for.
  const auto [annee, mois, acompte, groupe, assujetti] = dernier;
  (void)acompte;
  int32_t f = 0;
  if (periodicite == 1) {
    // For an exercise starting in January whose last row is month 1, the next is 3, the end of the
    // quarter; adding 3 would give 4. Otherwise a group return after a non-group row stays in the
    // same month, and the rest advance by 3: 6 gives 9.
    if (MoisDebut == 1 && mois == 1) f = 3;
    else if (Groupe && !groupe) f = mois;
    else f = mois + 3;
  } else {
    // The returns of one month follow one another: the group return after a non-group one, kind 2
    // after kind 1, kind 3 after kind 2. With a last row of 05/2024 of kind 1, asking for kind 2
    // gives 05/2024 and asking for kind 1 gives 06/2024.
    const bool memeMois = (Groupe && !groupe) || (Assujetti == 2 && assujetti == 1) || (Assujetti == 3 && assujetti == 2);
    f = memeMois ? mois : mois + 1;
  }
  // f is at most 15, so one wrap is enough: 12 + 1 gives 01 of the next year, 12 + 3 gives 03.
  return f <= 12 ? Format("%.2d/%.4d", f, annee) : Format("%.2d/%.4d", f - 12, annee + 1);
}

void LireDatesDeclarationAnnuelle(int32_t Annee, int32_t Mois, TDateTime& Debut, TDateTime& Declaration) {
  Debut = 0;
  Declaration = 0;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_CERFA_TVA.LCT_REF, LIGNE_CERFA_TVA.LCT_TEXTE FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON "
      "CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE " +
          ClauseDeclarationReguliere(Annee, Mois) +
          " AND CERFA_TVA.CT_ASSUJETTI = 0 AND (LIGNE_CERFA_TVA.LCT_REF = \"DATE_DEB_N\" OR LIGNE_CERFA_TVA.LCT_REF = "
          "\"DATE_DECL\")");
  for (q->First(); !q->Eof(); q->Next()) {
    int32_t jour = 0;
    // A text that is no whole number counts as absent, which sends CalculerPeriodeTVA to its
    // computed bounds.
    if (!TryStrToInt(Trim(q->Fields()[1]->AsString()), jour)) jour = 0;
    // The WHERE lets only two references through, so whatever is not DATE_DEB_N is DATE_DECL.
    // Adding a reference to the query means changing this test.
    if (q->Fields()[0]->AsString() == "DATE_DEB_N") Debut = jour;
    else Declaration = jour;
  }
}

bool EstDebutExerciceSansDeclaration(int32_t Annee, int32_t Mois) {
  const TDateTime debut = DebutExerciceDeDate(DernierJourMois(Annee, Mois));
  // With an exercise ending on 31/12/2023, month 1 of 2024 matches its start 01/01/2024 and goes
  // on; month 2 still finds 01/01/2024 and returns false without a query.
  if (KELDateHeure::Annee(debut) != Annee || KELDateHeure::Mois(debut) != Mois) return false;
  // The inner join counts lines, not returns: a CERFA_TVA row that has no line yet still counts as
  // no declaration.
  return KELBdd::CompterNbEnregRequete(
             "DB_D_COMPTA", "SELECT LIGNE_CERFA_TVA.LCT_CODE FROM CERFA_TVA INNER JOIN LIGNE_CERFA_TVA ON "
                            "CERFA_TVA.CT_CODE = LIGNE_CERFA_TVA.CT_CODE WHERE " +
                                ClauseDeclarationReguliere(Annee, Mois) + " AND CERFA_TVA.CT_ASSUJETTI < 2") == 0;
}

bool DateAutreQue31Decembre(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return !(m == 12 && j == 31);
}

// ---- Account classifiers ----------------------------------------------------------------------------------------

int32_t SensCompteTVA(const std::string& Compte) {
  // "44571" gives 1, "44566" gives 2, and "44551" gives 0 although it is also under 445.
  if (CommenceParUne(Compte, {"4457", "4452"})) return 1;
  if (CommenceParUne(Compte, {"4456"})) return 2;
  return 0;
}

int32_t SensCompteHT(const std::string& Compte, bool AvecImmobilisations) {
  if (CommenceParUne(Compte, {"7"})) return 1;
  if (CommenceParUne(Compte, {"6"})) return 2;
  // Tested last and only on request, so without the flag a fixed asset account gives 0 like any
  // other account outside classes 6 and 7.
  if (AvecImmobilisations && EstCompteImmobilisation(Compte)) return 2;
  return 0;
}

bool EstCompteAcompteClient(const std::string& Compte) { return CommenceParUne(Compte, {"4191"}); }
bool EstCompteAcompteFournisseur(const std::string& Compte) { return CommenceParUne(Compte, {"4091"}); }
bool EstCompteAchatPrestations(const std::string& Compte) { return CommenceParUne(Compte, {"604", "61", "62"}); }

bool EstCompteSoumisTVA(const std::string& Compte) {
  // Whatever is outside this list is subject, even outside class 6: "607" and "411" both give
  // true. The test does not establish that the account is an expense.
  if (!CommenceParUne(Compte, {"603", "63", "64", "66", "67", "68", "69"})) return true;
  // Narrower roots win over the wider ones above: "6331" is shut out by 63 and let back in by 633,
  // while "6411" stays out.
  return CommenceParUne(Compte, {"633", "6475", "665"});
}

bool SaisieEncaissementClientRequise(const std::string& TypeTVALigne, const std::string& Journal,
                                     const std::string& Compte) {
  // The emptiness test must come before the read of the first letter. The line and the account
  // must both be of type "E"; the option comes first, so a dossier without it skips the account
  // reads.
  return SaisieEncaissementsClients() && !TypeTVALigne.empty() && TypeTVALigne[0] == 'E' && NatureJournal(Journal) == 3 &&
         (CategorieCompte(Compte) == 'C' || EstCompteAcompteClient(Compte)) && TypeTVACompte(Compte) == 'E';
}

bool SaisieDecaissementFournisseurRequise(const std::string& TypeTVALigne, const std::string& Journal,
                                          const std::string& Compte) {
  // Mirrors the customer test with the supplier option, category F and the 4091 advances; a
  // condition changed in one usually concerns the other.
  return SaisieDecaissementsFournisseurs() && !TypeTVALigne.empty() && TypeTVALigne[0] == 'E' &&
         NatureJournal(Journal) == 3 && (CategorieCompte(Compte) == 'F' || EstCompteAcompteFournisseur(Compte)) &&
         TypeTVACompte(Compte) == 'E';
}

namespace {
// Expects at least one root: an empty list would leave "()" in the SQL.
bool ExisteTiersTVAEncaissement(std::initializer_list<const char*> Racines) {
  std::string racines;
  for (const char* r : Racines)
    racines += std::string(racines.empty() ? "" : " OR ") + "CPT_CODE LIKE \"" + EchapperChaineLikeJet(r) + "*\"";
  // The parentheses around the roots are needed: AND binds tighter than OR, and without them
  // inactive accounts or accounts of another VAT type would match from the second root on.
  return KELBdd::ExisteClause("DB_D_COMPTA", "COMPTE",
                              "WHERE (CPT_ACT = \"O\") AND (CPT_TYPE_TVA = \"E\") AND (" + racines + ")");
}
}  // namespace

bool ExisteClientTVAEncaissement() { return ExisteTiersTVAEncaissement({"C", "704", "706", "7094", "7096", "44589"}); }
bool ExisteFournisseurTVAEncaissement() { return ExisteTiersTVAEncaissement({"F", "604", "61", "62"}); }

// ---- Options and transfer settings ---------------------------------------------------------------------------------

Currency EcartTVA() { return ParametreTVAMontant("PAR_ECART_TVA"); }
bool AnnexeTVA() { return ParametreTVABooleen("PAR_ANNEXE_TVA"); }
bool SaisieDecaissementsFournisseurs() { return ParametreTVABooleen("PAR_SAISIE_ENC_FOURN"); }

TEnregParamTVADossier LireParamTVADossier() {
  TEnregParamTVADossier e;
  // Assigning through the base reference replaces only the common fields; the journal code comes
  // in through the pointer.
  static_cast<TEnregParamTVACommun&>(e) = LireParamTVA("DB_D_REVISION", &e.JNL_CODE);
  return e;
}

TEnregParamTVACommun LireParamTVACommun() { return LireParamTVA("DB_C_REVISION", nullptr); }

std::string ObtenirParamTVA(const std::string& Nom, const TEnregParamTVADossier& Dossier,
                            const TEnregParamTVACommun& Cabinet) {
  using TMembre = std::string TEnregParamTVACommun::*;
  // Pointers to members of the common record serve both arguments, since the dossier's record
  // derives from it. A new setting needs a line here and one in LireParamTVA, otherwise it raises
  // the error below or stays empty.
  static const std::pair<const char*, TMembre> Membres[] = {
      {"TP_CPT_A_PAYER", &TEnregParamTVACommun::TP_CPT_A_PAYER},
      {"TP_CPT_A_REPORTER", &TEnregParamTVACommun::TP_CPT_A_REPORTER},
      {"TP_RAC_TTC", &TEnregParamTVACommun::TP_RAC_TTC},
      {"TP_CPT_ANT_DED", &TEnregParamTVACommun::TP_CPT_ANT_DED},
      {"TP_RAC_INV6", &TEnregParamTVACommun::TP_RAC_INV6},
      {"TP_CPT_DEMANDE_REMB", &TEnregParamTVACommun::TP_CPT_DEMANDE_REMB},
      {"TP_CPT_TAXES_ASSIMILES", &TEnregParamTVACommun::TP_CPT_TAXES_ASSIMILES},
      {"TP_CPT_ACOMPTES", &TEnregParamTVACommun::TP_CPT_ACOMPTES},
      {"TP_CPT_AJOUTER", &TEnregParamTVACommun::TP_CPT_AJOUTER},
      {"TP_CPT_IMPUTER", &TEnregParamTVACommun::TP_CPT_IMPUTER},
      {"TP_RAC_ACH_FRAN", &TEnregParamTVACommun::TP_RAC_ACH_FRAN}};
  for (const auto& [nom, membre] : Membres) {
    if (Nom != nom) continue;
    const std::string& dossier = Dossier.*membre;
    return Trim(KELMemo::Formater(dossier.empty() ? Cabinet.*membre : dossier));
  }
  throw EGestion("Le paramètre de TVA n'a pas été retrouvé");
}

std::string RacinesComptesTTC(const std::string& Liste, TMemTable* DataSetDossier, TMemTable* DataSetCabinet) {
  if (!YearEndEnCours()) return std::string();
  return FiltrerRacines(ValeurParamTVA("TP_RAC_TTC", Liste, DataSetDossier, DataSetCabinet), [](const std::string&) { return true; });
}

std::string RacinesEscomptesCreancesClasse6(const std::string& Liste, TMemTable* DataSetDossier, TMemTable* DataSetCabinet) {
  if (!YearEndEnCours()) return std::string();
  // The emptiness test protects the read of the first character from an empty element.
  return FiltrerRacines(ValeurParamTVA("TP_RAC_INV6", Liste, DataSetDossier, DataSetCabinet),
                        [](const std::string& r) { return !r.empty() && r[0] == '6'; });
}

std::string RacinesEscomptesRRRObtenus(const std::string& Liste) {
  if (!YearEndEnCours()) return std::string();
  // rfind from position 0 is a prefix test: "7651" passes, "1765" does not. This list and the
  // class 6 one are two cuts of the same setting, TP_RAC_INV6.
  return FiltrerRacines(ValeurParamTVA("TP_RAC_INV6", Liste, nullptr, nullptr),
                        [](const std::string& r) { return r.rfind("765", 0) == 0 || r.rfind("709", 0) == 0; });
}

std::string RacinesAchatsFranchise(const std::string& Liste, TMemTable* DataSetDossier, TMemTable* DataSetCabinet) {
  if (!YearEndEnCours()) return std::string();
  return FiltrerRacines(ValeurParamTVA("TP_RAC_ACH_FRAN", Liste, DataSetDossier, DataSetCabinet),
                        [](const std::string&) { return true; });
}

bool ColonneTVACompteBloquee(TMemTable& Comptes, int Colonne, const std::string& RacinesTTC, const std::string& RacinesInv6,
                             const std::string& RacinesFranchise, const std::string& Code, TMemTable* DataSetDossier,
                             TMemTable* DataSetCabinet) {
  TRacinesTVA r;
  // Only "#" asks for the settings. An empty list is passed on as it is and means no roots.
  r.TTC = RacinesTTC == "#" ? RacinesComptesTTC(std::string(), DataSetDossier, DataSetCabinet) : RacinesTTC;
  r.Inv6 = RacinesInv6 == "#" ? RacinesEscomptesCreancesClasse6(std::string(), DataSetDossier, DataSetCabinet) : RacinesInv6;
  r.Franchise = RacinesFranchise == "#" ? RacinesAchatsFranchise(std::string(), DataSetDossier, DataSetCabinet) : RacinesFranchise;
  const std::string code = Code.empty() ? Trim(Comptes.FieldByName("CPT_CODE").AsString()) : Code;
  // Calls the overload of accounting/ReglesCompte.h, told apart by its arguments, so this is no
  // recursion. Comptes must stand on the account's row, even when Code is given, because the
  // reverse charge is read from it.
  return ColonneTVACompteBloquee(Colonne, code, Comptes.FieldByName("CPT_INTRA_COMM").AsBoolean(), r);
}

// The firm's dataset comes before the dossier's here, the reverse of the other routines. Both have
// the same type, so the compiler does not notice a swap.
void ChargerRacinesParamTVA(std::string& RacinesTTC, std::string& RacinesInv6, std::string& RacinesAchatsFranchise,
                            TMemTable* DataSetCabinet, TMemTable* DataSetDossier) {
  RacinesTTC.clear();
  RacinesInv6.clear();
  RacinesAchatsFranchise.clear();
  // The outputs are cleared before this exit, so the caller gets empty lists and not its earlier
  // ones.
  if (!YearEndEnCours() || !DataModuleBDDGuideRev().DatabaseD_REVISION().Connected()) return;
  std::string valeurs[3];
  LireRacinesParamTVA(DataSetDossier, "DB_D_REVISION", valeurs);
  // The firm's settings are read only when the dossier lacks at least one, and are then taken
  // setting by setting.
  if (valeurs[0].empty() || valeurs[1].empty() || valeurs[2].empty()) {
    std::string cabinet[3];
    LireRacinesParamTVA(DataSetCabinet, "DB_C_REVISION", cabinet);
    for (int i = 0; i < 3; ++i)
      if (valeurs[i].empty()) valeurs[i] = cabinet[i];
  }
  const auto toutes = [](const std::string&) { return true; };
  RacinesTTC = FiltrerRacines(valeurs[0], toutes);
  // Filtered after the fallback: a dossier value holding only "765" is not empty, so the firm's
  // value is not taken and the result is an empty list.
  RacinesInv6 = FiltrerRacines(valeurs[1], [](const std::string& r) { return !r.empty() && r[0] == '6'; });
  RacinesAchatsFranchise = FiltrerRacines(valeurs[2], toutes);
}

// ---- Settlement entries, lock, copy, opening key ---------------------------------------------------------------

void ChargerEcrituresReglementTVA(std::vector<int32_t>& Liste, std::string RacineAPayer, std::string RacineAReporter,
                                  std::string RacineDemandeRemb) {
  // Stripping the zeros turns a full account into a root: "44551000" becomes "44551", and the LIKE
  // pattern then also finds 44551200.
  const auto reglage = [](const char* champ) { return SupprimerZerosTerminaux(LireValeurDossierCompte("PARAM_TVA", champ)); };
  if (RacineAPayer.empty()) RacineAPayer = reglage("TP_CPT_A_PAYER");
  if (RacineAReporter.empty()) RacineAReporter = reglage("TP_CPT_A_REPORTER");
  if (RacineDemandeRemb.empty()) RacineDemandeRemb = reglage("TP_CPT_DEMANDE_REMB");
  Liste.clear();

  // The entries with a line on a balance-sheet or third-party account.
  std::set<int32_t> bilan;
  {
    // Gathered once into a set, so that the loop below tests each entry without a query of its
    // own.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT DISTINCT ECR_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE \"1*\" OR CPT_CODE LIKE \"2*\" "
                       "OR CPT_CODE LIKE \"3*\" OR CPT_CODE LIKE \"C*\" OR CPT_CODE LIKE \"F*\" OR CPT_CODE LIKE \"5*\"");
    for (q->First(); !q->Eof(); q->Next()) bilan.insert(q->Fields()[0]->AsInteger());
  }
  // An empty root would match every account: only the roots that are set take part.
  std::string condition;
  for (const std::string& racine : {RacineAPayer, RacineAReporter, RacineDemandeRemb})
    if (!racine.empty())
      condition += "LIGNE_ECRITURE.CPT_CODE LIKE \"" + EchapperChaineLikeJet(racine) + "*\" OR ";
  // This branch is always present and closes the chain: the roots above each end with " OR ", and
  // with no root set the condition is still valid.
  condition += "ECRITURE.ECR_REF LIKE \"ORI_RTVA_DECL_*\"";
  // DISTINCT because an entry with several matching lines would otherwise come out once per line.
  // The codes are listed in ascending order.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT DISTINCT ECRITURE.ECR_CODE, JOURNAL.JNL_TYPE, JOURNAL.JNL_NATURE FROM (JOURNAL INNER JOIN ECRITURE ON "
      "JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
      "WHERE JOURNAL.JNL_NATURE <> 0 AND (" +
          condition + ") ORDER BY ECRITURE.ECR_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const int32_t ecriture = q->Fields()[0]->AsInteger();
    // In a journal of type "B", an entry that also touches one of the accounts gathered above is
    // left out; in the other journal types it is kept.
    if (q->Fields()[1]->AsString() == "B" && bilan.count(ecriture) != 0) continue;
    Liste.push_back(ecriture);
  }
}

bool EstDeclarationTVAVerrouillee(int32_t Mois, int32_t Annee, bool Acompte, bool AfficherMessage) {
  // The month has no leading zero: 3 and 2024 give "DECL_TVA_3/2024". Whoever takes the semaphore
  // must spell the name the same way, or the lock goes unnoticed.
  const std::string nom = (Acompte ? "DECL_ACOMPTE_" : "DECL_TVA_") + std::to_string(Mois) + "/" + std::to_string(Annee);
  return !SemaphoreCompta().EstDisponible(nom, AfficherMessage);
}

void CopierTableEnMemoire(TKELTable& Table, TMemTable& Memoire) {
  KELBdd::RafraichirTables({&Table});
  if (!Table.Active()) Table.Open();
  // Remembered before it is lifted, so that a table that came without a filter is not left with
  // one.
  const bool filtre = Table.Filtered();
  Table.SetFiltered(false);
  try {
    Memoire.LoadFromDataSet(Table, mtcpoStructure);
  } catch (...) {
    // Put back here as well as after a normal copy; otherwise a failed load would leave the
    // caller's table showing all its rows.
    Table.SetFiltered(filtre);
    throw;
  }
  Table.SetFiltered(filtre);
  if (!Memoire.Active()) Memoire.Open();
}

void DecomposerLibelleANouveau(const std::string& Cle, int32_t& Jour, int32_t& Mois, int32_t& Annee,
                               std::string& Journal, std::string& Libelle) {
  // Cuts at the first separator: returns what precedes it and leaves in Texte what follows.
  // Without the separator the whole text is returned and Texte becomes empty, so the later parts
  // come out empty instead of failing.
  const auto couper = [](std::string& Texte, const std::string& Separateur) {
    const size_t p = Texte.find(Separateur);
    std::string avant = Texte.substr(0, p);
    Texte = p == std::string::npos ? std::string() : Texte.substr(p + Separateur.size());
    return avant;
  };
  std::string reste = Cle;
  // The three cuts depend on their order, each working on what the previous one left: "31/12/2023
  // -AN- Report£¤x" gives the date "31/12/2023", the journal "AN" and the label "Report"; the "x"
  // is dropped.
  std::string date = couper(reste, " -");
  Journal = couper(reste, "- ");
  Libelle = couper(reste, "£¤");
  const auto entier = [](const std::string& Texte) {
    int32_t n = 0;
    return TryStrToInt(Trim(Texte), n) ? n : 0;
  };
  // Each extraction shortens date, so the three lines must stay in day, month, year order. A date
  // cut short, such as "31/12", leaves the year at 0.
  Jour = entier(KELChaine::ExtraireEltSyntaxical(date, "/"));
  Mois = entier(KELChaine::ExtraireEltSyntaxical(date, "/"));
  Annee = entier(KELChaine::ExtraireEltSyntaxical(date, "/"));
}

}  // namespace kel
