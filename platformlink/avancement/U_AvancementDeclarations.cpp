// The tax filings of the progress feed: their due dates from the exercise and the dossier's tax settings, and
// the EDI file found for each in the dossier's log of sent files (see U_AvancementCompta.h).
#include <algorithm>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/avancement/U_AvancementCompta.h"
#include "platformlink/avancement/U_AvancementOutils.h"

namespace kel {

using namespace avancement;

namespace {

// Checks one right for the current collaborator on the current dossier. The feeding methods that
// call it do so before registering any family, so a refused right leaves no empty family in the
// feed.
bool AutoriseDossier(const char* Droit) {
  return AutoriserFonctionDossier(CodeCollaborateur(), Droit, CodeDossierEnCours());
}

// An exercise closing on 31 December gets fixed calendar due dates in several rules, while other
// closes are counted in months or days from the close.
bool EstFinDecembre(TDateTime D) { return Mois(D) == 12 && Jour(D) == 31; }

// A date of the first row of a statement whose text column holds a date ("dd/mm/yyyy"); 0 when none.
TDateTime DateTexte(const std::string& Texte) {
  TDateTime d = 0;
  return TryStrToDate(Trim(Texte), d) ? d : 0;
}

// Columns read from the log, by name.
std::string ValeurCle(const TEnvoiEDIAvancement& E, const std::string& Champ) {
  // Everything is compared as text, so the searched values must be built with the same Cle as
  // here. A row whose period is 0 yields an empty string and therefore matches no date key.
  if (Champ == "GET_TYPE_EDI") return E.TypeEdi;
  if (Champ == "GET_TYPE_DECL") return E.TypeDecl;
  if (Champ == "GET_IDENT_DEST") return E.IdentDest;
  if (Champ == "GET_ROF") return E.Rof;
  if (Champ == "GET_NUM") return E.Num;
  if (Champ == "GET_PERIODE") return E.Periode == 0 ? std::string() : TJournalEnvoisEDI::Cle(E.Periode);
  if (Champ == "GET_MILLESIME") return TJournalEnvoisEDI::Cle(E.Millesime);
  // An unknown column name raises an error rather than silently matching nothing. It shows only
  // once a row is tested, so an empty log does not reveal it.
  throw EGestion(Format("Champ \"%s\" inconnu du journal des envois EDI !", Champ));
}

// GET_CODE values are increasing numbers: compared as numbers when both are, so "10" comes after "9".
bool EnvoiPosterieur(const TEnvoiEDIAvancement& A, const TEnvoiEDIAvancement& B) {
  // Answers whether A goes before B when the newest file comes first. If either code is not a
  // number, both are compared as text.
  int64_t a = 0, b = 0;
  if (TryStrToInt64(A.Code, a) && TryStrToInt64(B.Code, b)) return a > b;
  return A.Code > B.Code;
}

}  // namespace

// ---- Rules ---------------------------------------------------------------------------------------------------------

namespace EcheancesAvancement {

// Brings a day past the end of the month back to its last day, where EncodeDate needs a day that
// exists: year 2023, month 2, day 31 gives 28/02/2023.
TDateTime JourDuMois(int32_t A, int32_t M, int32_t J) { return EncodeDate(A, M, std::min(J, DaysInAMonth(A, M))); }

// The end of the window in which due dates are reported. A close on 29/02/2024 gives 28/02/2025,
// but one on 28/02/2023 gives 28/02/2024 and not the 29th.
TDateTime FinPlusUnAn(TDateTime Fin) { return JourDuMois(Annee(Fin) + 1, Mois(Fin), Jour(Fin)); }

// A close on 31 December is due on 5 May of A + 1. Any other close is due three months and fifteen
// days later, counted from the closing day and month placed in year A. For a close on 30/06/2023
// and A = 2023, day 45 of September becomes 15/10/2023.
TDateTime EcheanceLiasse(TDateTime Fin, int32_t A) {
  if (EstFinDecembre(Fin)) return EncodeDate(A + 1, 5, 5);
  int32_t jour = Jour(FinPlusUnAn(Fin)) + 15;
  int32_t mois = Mois(Fin) + 3;
  int32_t annee = A;
  if (mois > 12) {
    mois -= 12;
    ++annee;
  }
  const int32_t longueur = DaysInAMonth(annee, mois);
  // One carry is enough: the day is at most 31 + 15 = 46, and taking off even 28 leaves a day that
  // fits any month. The carry can also cross the year: a close on 30/09/2023 with A = 2023 gives
  // day 45 of December, hence 14/01/2024.
  if (jour > longueur) {
    jour -= longueur;
    if (++mois > 12) {
      mois = 1;
      ++annee;
    }
  }
  return EncodeDate(annee, mois, jour);
}

// Gives the rank, 1 to 4, of the instalment paid in month M for an exercise closing on Fin. Only
// the month and day of Fin count. For a close on 30 June the first month is September, so
// September, December, March and June are numbers 1, 2, 3 and 4.
int32_t NumeroAcompteIS(TDateTime Fin, int32_t M) {
  const int32_t m = Mois(Fin), d = Jour(Fin);
  // The instalment month of number 1; the following ones come three months apart.
  int32_t premier;
  // This bracket runs from 20 November to 19 February, across the year end, hence the "or" between
  // its two halves. The next brackets also change on the 20th and rely on the earlier tests having
  // failed.
  if (m > 11 || (m == 11 && d >= 20) || m < 2 || (m == 2 && d <= 19))
    premier = 3;
  else if (m < 5 || (m == 5 && d <= 19))
    premier = 6;
  else if (m < 8 || (m == 8 && d <= 19))
    premier = 9;
  else
    premier = 12;
  // Adding 12 before the remainder keeps it from being negative when M comes before the first
  // month. With first month 9 and M = 3, (3 - 9 + 12) % 12 = 6, and 6 / 3 + 1 = 3.
  return ((M - premier + 12) % 12) / 3 + 1;
}

// The rule depends on where the start of the exercise falls when placed in year A: before 1
// October 2016 the tax is due on 30 November of A, afterwards on 15 January. Year 2016 under the
// later rule jumps to January 2018, so a start on 1 October gives 15/01/2018 for both 2016 and
// 2017.
TDateTime EcheanceTVS(TDateTime Debut, int32_t A) {
  if (JourDuMois(A, Mois(Debut), Jour(Debut)) < EncodeDate(2016, 10, 1)) return EncodeDate(A, 11, 30);
  return EncodeDate(A == 2016 ? A + 2 : A + 1, 1, 15);
}

namespace {
bool Dans(const std::string& R, std::initializer_list<const char*> Liste) {
  return std::any_of(Liste.begin(), Liste.end(), [&](const char* c) { return R == c; });
}
}  // namespace

// Tells whether the regime G has a return, or an instalment for the simplified regimes, for month
// M of year A. A regime absent from the lists has none.
bool MoisTVA(const std::string& G, int32_t A, int32_t M) {
  if (Dans(G, {"EM", "RM", "EO", "ES", "RS", "AM"})) return true;
  if (Dans(G, {"ET", "RT", "AET", "AST", "ADT"})) return M % 3 == 0;
  // This is the one regime whose months depend on the year: up to 2014 there are four instalments,
  // the last in November rather than December, and from 2015 only June and November remain.
  if (G == "ST") return A < 2015 ? (M == 3 || M == 6 || M == 9 || M == 11) : (M == 6 || M == 11);
  return false;
}

// The due date falls in the month after the period, or two months after it for AST and ADT.
// December 2023 with day 15 gives 15/01/2024 for ET, and with day 5 gives 05/02/2024 for AST.
// JourDuMois shortens the day where the month is too short, so J may be as high as 31.
TDateTime EcheanceTVA(const std::string& G, int32_t A, int32_t M, int32_t J) {
  int32_t mois = M + ((G == "AST" || G == "ADT") ? 2 : 1);
  int32_t annee = A;
  if (mois > 12) {
    mois -= 12;
    ++annee;
  }
  return JourDuMois(annee, mois, J);
}

// Moves a date back one year and keeps the end of February an end of month: 28/02/2025 gives
// 29/02/2024, and 29/02/2024 gives 28/02/2023. A date of 0 means none and stays 0.
TDateTime AnneePrecedente(TDateTime D) {
  if (D == 0) return 0;
  const int32_t a = Annee(D) - 1, m = Mois(D), j = Jour(D);
  if (m == 2 && j == 28 && IsLeapYear(a)) return EncodeDate(a, 2, 29);
  return JourDuMois(a, m, j);
}

}  // namespace EcheancesAvancement

using namespace EcheancesAvancement;

// ---- The log of sent files ------------------------------------------------------------------------------------------

std::string TFiltreEDI::Texte() const {
  // Writes the filter as an expression, giving prefix terms back their star. The outer brackets
  // come only with several terms, as in ((GET_TYPE_DECL = 'N') OR (GET_TYPE_DECL = 'G')). Accepte
  // works from the terms themselves and not from this text.
  std::string t;
  for (const TTerme& terme : Termes) {
    if (!t.empty()) t += " OR ";
    t += "(" + terme.Champ + " = '" + terme.Valeur + (terme.Prefixe ? "*" : "") + "')";
  }
  return Termes.size() > 1 ? "(" + t + ")" : t;
}

// The terms are alternatives, so one match is enough. The empty case must be handled first,
// because any_of on an empty list is false and a filter without terms would then reject every row.
bool TFiltreEDI::Accepte(const TEnvoiEDIAvancement& Envoi) const {
  if (Termes.empty()) return true;
  return std::any_of(Termes.begin(), Termes.end(), [&](const TTerme& t) {
    const std::string v = ValeurCle(Envoi, t.Champ);
    // Searching backwards from position 0 can only find the value at the very start, which makes
    // this a "starts with" test.
    return t.Prefixe ? v.rfind(t.Valeur, 0) == 0 : v == t.Valeur;
  });
}

// Only a star in last position counts as a wildcard, and only when Joker allows it: "OGA*" is kept
// as the prefix "OGA". Otherwise the value is kept whole, star included, and compared for
// equality.
TFiltreEDI TFiltreEDI::Egal(const std::string& Champ, const std::string& Valeur, bool Joker) {
  TFiltreEDI f;
  const bool prefixe = Joker && !Valeur.empty() && Valeur.back() == '*';
  f.Termes.push_back({Champ, prefixe ? Valeur.substr(0, Valeur.size() - 1) : Valeur, prefixe});
  return f;
}

// Returns a widened copy and leaves this filter unchanged, so calls can be chained. The new term
// is built by Egal in order to follow the same wildcard handling.
TFiltreEDI TFiltreEDI::Ou(const std::string& Champ, const std::string& Valeur) const {
  TFiltreEDI f = *this;
  f.Termes.push_back(Egal(Champ, Valeur).Termes.front());
  return f;
}

// Replaces the whole log and sorts it newest first, the order Chercher relies on to return the
// latest file. Pointers obtained from an earlier search are no longer valid after this. The filter
// and its active state are left as they were.
void TJournalEnvoisEDI::Charger(std::vector<TEnvoiEDIAvancement> Envois) {
  FEnvois = std::move(Envois);
  std::stable_sort(FEnvois.begin(), FEnvois.end(), EnvoiPosterieur);
}

std::string TJournalEnvoisEDI::Cle(TDateTime Date) { return TexteDate(Date); }

// Champs lists column names separated by semicolons, and Valeurs gives the value wanted for each
// in the same order. The first row matching all of them is returned, which is the most recent one,
// or null if there is none. The pointer refers to the log's own storage.
const TEnvoiEDIAvancement* TJournalEnvoisEDI::Chercher(const std::string& Champs, const std::vector<std::string>& Valeurs) const {
  // The list starts with one empty name because the loop appends to the last entry and a semicolon
  // only opens the next one. Names are not trimmed, so a space after a semicolon would become part
  // of the name.
  TStringList noms(1);
  for (char c : Champs) {
    if (c == ';')
      noms.emplace_back();
    else
      noms.back() += c;
  }
  if (noms.size() != Valeurs.size()) throw EGestion("Recherche dans le journal des envois EDI : clé incomplète !");
  for (const TEnvoiEDIAvancement& e : FEnvois) {
    // The active filter comes on top of the searched values, so a row must satisfy both.
    if (FFiltreActif && !FFiltre.Accepte(e)) continue;
    bool egal = true;
    for (size_t i = 0; i < noms.size() && egal; ++i) egal = ValeurCle(e, noms[i]) == Valeurs[i];
    if (egal) return &e;
  }
  return nullptr;
}

// Reads the rows of the current cabinet and dossier once into memory, so that the many searches
// made per month and per year do not each query the database. It must run before the feeding
// methods, which set filters on KbmMemTableEDI directly.
void TTraitementAvancementCompta::ChargerEnvoisEDI() {
  KELLog::Ecrire("Avancement : Chargement de la KbmMemTable GEN_EDI_TDFC");
  AttenteAvancement->SetTexte("Alimentation du tableau d'avancement : Chargement des données");
  // The file stores give the levels and the period as the texts they hold: a commons of an older layout keeps
  // letters ("A", "P", "T") in a column declared as a number and periods in a text column, and a period that
  // is no date must cost its row only, never the whole log.
  const char* colonnes = MoteurServeurMySQL("DB_C_COMPTA")
                             ? "GET_PERIODE AS PERIODE, GET_NIVEAU_ACC AS NIVEAU_ACC, GET_NIVEAU_ACS AS NIVEAU_ACS"
                             : "CSTR(GET_PERIODE) AS PERIODE, CSTR(GET_NIVEAU_ACC) AS NIVEAU_ACC, "
                               "CSTR(GET_NIVEAU_ACS) AS NIVEAU_ACS";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMPTA",
      std::string("SELECT GET_CODE, GET_NUM, GET_DATE, GET_TYPE_EDI, GET_TYPE_DECL, GET_IDENT_DEST, GET_ROF, ") +
          colonnes +
          ", GET_MILLESIME FROM GEN_EDI_TDFC WHERE (CAB_CODE = :CAB_CODE) AND (DOS_CODE = :DOS_CODE) AND "
          "(GET_TYPE_ENVOI = \"R\")",
      false);
  // This query is created with a last argument of false and opened by hand below, because its two
  // parameters must be set before it runs.
  q->ParamByName("CAB_CODE").SetAsString(CodeCabinetEnCours());
  q->ParamByName("DOS_CODE").SetAsString(CodeDossierEnCours());
  q->Open();
  std::vector<TEnvoiEDIAvancement> envois;
  for (; !q->Eof(); q->Next()) {
    TEnvoiEDIAvancement e;
    e.Code = q->FieldByName("GET_CODE").AsString();
    e.Num = q->FieldByName("GET_NUM").AsString();
    e.Periode = DateChamp(q->FieldByName("PERIODE"));
    e.Date = DateChamp(q->FieldByName("GET_DATE"));
    e.TypeEdi = q->FieldByName("GET_TYPE_EDI").AsString();
    e.TypeDecl = q->FieldByName("GET_TYPE_DECL").AsString();
    e.IdentDest = q->FieldByName("GET_IDENT_DEST").AsString();
    e.Rof = q->FieldByName("GET_ROF").AsString();
    e.NiveauAcc = q->FieldByName("NIVEAU_ACC").AsString();
    e.NiveauAcs = q->FieldByName("NIVEAU_ACS").AsString();
    int32_t millesime = 0;
    // A year that is not a number becomes 0, so the row stays in the log for the searches by
    // period.
    e.Millesime = TryStrToInt(Trim(q->FieldByName("GET_MILLESIME").AsString()), millesime) ? millesime : 0;
    envois.push_back(std::move(e));
  }
  // The log object is created on the first load and refilled on later ones.
  if (!KbmMemTableEDI) KbmMemTableEDI = std::make_unique<TJournalEnvoisEDI>();
  KbmMemTableEDI->Charger(std::move(envois));
}

// Copies the file found into the fields that EnvoyerEcheance reads. With no file all five are
// reset, otherwise the data of the previous search would be attached to the next due date.
void TTraitementAvancementCompta::LireEnvoiEDI(const TEnvoiEDIAvancement* Envoi) {
  if (Envoi == nullptr) {
    DateDeclaration.clear();
    NumInfent.clear();
    Destinaire.clear();
    SuiviACS = 0;
    SuiviARS = 0;
    return;
  }
  DateDeclaration = TexteDate(Envoi->Date);
  NumInfent = Envoi->Num;
  SuiviACS = EtatSuiviAvancement(Envoi->NiveauAcs);
  // SuiviARS is taken from the ACC level and SuiviACS from the ACS level, so the names of the two
  // sides differ here.
  SuiviARS = EtatSuiviAvancement(Envoi->NiveauAcc);
  Destinaire = Envoi->IdentDest;
}

// Leaves its result in the object's fields, so it must be called just before the EnvoyerEcheance
// that uses it. A log that was never loaded counts as nothing found.
void TTraitementAvancementCompta::Chercher(const std::string& Champs, const std::vector<std::string>& Valeurs) {
  LireEnvoiEDI(KbmMemTableEDI ? KbmMemTableEDI->Chercher(Champs, Valeurs) : nullptr);
}

void TTraitementAvancementCompta::EnvoyerEcheance(TAvancementQuibClient& Lien, const std::string& Code,
                                                  TDateTime Echeance, TDateTime Realisation, bool AvecEDI) {
  // Only due dates from the start of the exercise to one year after its close are sent, both ends
  // included. The callers rely on this: they loop over whole years or months and let the dates
  // outside be dropped here.
  if (Echeance > FinPlusUnAn(FinExercice()) || Echeance < DebutExercice()) return;
  // The value is filed under the month of the due date, not that of the declared period. Without
  // AvecEDI the file's columns are sent blank, because the fields may still hold the result of an
  // unrelated search.
  Lien.AjouterValeur(Code, PeriodeAAAAMM(Echeance), "", "", 0, Echeance, Realisation, AvecEDI ? NumInfent : "",
                     AvecEDI ? SuiviACS : 0, AvecEDI ? SuiviARS : 0, AvecEDI ? Destinaire : "", Currency());
}

void TTraitementAvancementCompta::EnvoyerEcheance(TAvancementQuibClient& Lien, const std::string& Code,
                                                  TDateTime Echeance) {
  // The completion date is that of the file found by the last Chercher.
  EnvoyerEcheance(Lien, Code, Echeance, DateDuTexte(DateDeclaration), true);
}

// ---- VAT
// -------------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterTVA(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la TVA", "TVA");
  // A dossier without any row in CERFA_TVA has no VAT entry at all, not even an empty family.
  if (!AutoriseDossier("RETV") || KELBdd::CompterNbEnregTable("DB_D_COMPTA", "CERFA_TVA") == 0) return;
  const std::string g = RegimeDossier();
  const bool simplifie = g == "ST" || g == "AST" || g == "ADT";
  if (simplifie) {
    // For the simplified regimes this first pass covers the instalments, so only files of type A
    // may match. The annual return is searched after the loop with another filter.
    KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_TYPE_DECL", "A"));
    KbmMemTableEDI->ActiverFiltre(true);
  } else {
    KbmMemTableEDI->ActiverFiltre(false);
    KbmMemTableEDI->DefinirFiltre({});
  }
  const bool mensuel = g == "EM" || g == "RM" || g == "EO" || g == "ES" || g == "RS" || g == "AM";
  const bool trimestriel = g == "ET" || g == "RT" || g == "AET";
  // An unlisted regime stops here, before the family is registered.
  if (!mensuel && !trimestriel && !simplifie) return;
  Lien.AjouterFamille("CE_EDI-TVA", "TVA", 10, 2);
  const std::string code = (mensuel || trimestriel) ? "TVA (3310-CA3)"
                           : g == "ST"              ? "TVA (3514 Acompte)"
                                                    : "TVA (3525-bis Acompte)";
  Lien.AjouterCode("CE_EDI-TVA", code, code, "Déclaration de la " + code, false, false);
  // This is the starting due day. The loop may replace it for monthly and quarterly regimes, while
  // simplified ones keep it throughout.
  int32_t jour = (PlanReferenceDossier() == "AGR" || g == "AST" || g == "ADT") ? 5 : 15;

  const TDateTime debut = DebutExercice(), fin = FinExercice(), e1 = FinPlusUnAn(fin);
  // Goes month by month from the start of the exercise to the month one year after its close,
  // included. For the calendar year 2023 it covers January 2023 to December 2024, and the last
  // return, due in January 2025, is dropped by EnvoyerEcheance.
  for (int32_t a = Annee(debut), m = Mois(debut); a < Annee(e1) || (a == Annee(e1) && m <= Mois(e1));) {
    if (MoisTVA(g, a, m)) {
      // The log is searched on the first day of the declared month, whereas the due date sent
      // below falls one or two months later.
      Chercher("GET_TYPE_EDI;GET_IDENT_DEST;GET_PERIODE", {"T", "DGI", TJournalEnvoisEDI::Cle(EncodeDate(a, m, 1))});
      if (mensuel || trimestriel) {
        // The dossier's own due day, written on the month's return, holds for this month and the next ones.
        std::unique_ptr<TKELQuery> cerfa = KELBdd::CreerRequete(
            "DB_D_COMPTA", Format("SELECT CT_CODE FROM CERFA_TVA WHERE (CT_ANNEE = %d) AND (CT_MOIS = %d) AND "
                                  "(CT_ACOMPTE = FALSE)",
                                  a, m));
        if (!cerfa->Eof()) {
          std::unique_ptr<TKELQuery> ligne = KELBdd::CreerRequete(
              "DB_D_COMPTA", Format("SELECT LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE (CT_CODE = %d) AND (LCT_REF = "
                                    "\"JOUR\")",
                                    cerfa->FieldByName("CT_CODE").AsInteger()));
          int32_t j = 0;
          // A missing, unreadable, zero or negative day leaves the previous one in force. With a
          // day of 24 on March's return and none on April's, April is also due on the 24th.
          if (!ligne->Eof() && TryStrToInt(Trim(ligne->FieldByName("LCT_TEXTE").AsString()), j) && j > 0) jour = j;
        }
      }
      EnvoyerEcheance(Lien, code, EcheanceTVA(g, a, m, jour));
    }
    if (++m > 12) {
      m = 1;
      ++a;
    }
  }

  // Only the simplified regimes go on to the annual return.
  if (!simplifie) return;
  // The instalment filter must be replaced before searching again, otherwise no annual file, of
  // type N or G, could be found.
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_TYPE_DECL", "N").Ou("GET_TYPE_DECL", "G"));
  KbmMemTableEDI->ActiverFiltre(true);
  const std::string annuel = g == "ST" ? "TVA (3517-S)" : "TVA (3517-B)";
  // Number of months between the close and the annual return. It is not used for an ST exercise
  // closing on 31 December, which has the fixed date of 30 April.
  const int32_t decalage = g == "ST" ? 3 : 4;
  Lien.AjouterCode("CE_EDI-TVA", annuel, annuel, "Déclaration de la " + annuel, false, false);
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    Chercher("GET_TYPE_EDI;GET_IDENT_DEST;GET_PERIODE", {"T", "DGI", TJournalEnvoisEDI::Cle(EncodeDate(a, 1, 1))});
    TDateTime d;
    if (g == "ST" && EstFinDecembre(fin)) {
      d = EncodeDate(a + 1, 4, 30);
    } else {
      // A close on 30/06/2023 under AST, with a = 2023, gives month 10 and 30/10/2023. A close on
      // 31/12/2023 gives month 16, brought back to April 2024, and the day is cut from 31 to 30.
      int32_t mois = Mois(fin) + decalage, annee = a;
      if (mois > 12) {
        mois -= 12;
        ++annee;
      }
      d = JourDuMois(annee, mois, Jour(e1));
    }
    // A due date on or before the close is not sent, even though it may lie inside the window that
    // EnvoyerEcheance accepts.
    if (d > fin) EnvoyerEcheance(Lien, annuel, d);
  }
}

// ---- Tax packages and OG tables
// --------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterLiasses(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des liasses fiscales / tableaux OG", "Liasse fiscale");
  if (!AutoriseDossier("CEDI")) return;
  const std::string p = PlanReferenceDossier();
  const char t = ImpositionDossier();
  const std::string f = RegimeFiscalDossier();
  // The package search names its addressee in the key, so it needs no filter, and one left active
  // by an earlier tax would hide its files.
  KbmMemTableEDI->ActiverFiltre(false);
  KbmMemTableEDI->DefinirFiltre({});
  std::string code;
  if (p == "BIC")
    code = t == 'S' ? "Liasse fiscale(2065)" : "Liasse fiscale(2031)";
  else if (p == "AGR") {
    // An AGR dossier with another imposition gets no form code, so the package is skipped. The OG
    // tables further down may still be fed.
    if (t == 'R') code = f == "RN" ? "Liasse fiscale(2143)" : "Liasse fiscale(2139)";
  } else if (p == "SCM")
    code = t == 'S' ? "Liasse fiscale(2036)" : f == "RN" ? "Liasse fiscale(2036/2031)" : "Liasse fiscale(2036)";
  else if (p == "BNC" || p == "BNA" || p == "NOT")
    code = "Liasse fiscale(2035)";
  else if (p == "SCI")
    code = f == "RN" ? "Liasse fiscale(2072-C)" : "Liasse fiscale(2072-S)";

  const TDateTime debut = DebutExercice(), fin = FinExercice(), e1 = FinPlusUnAn(fin);
  // These files are logged under the closing date placed in year a. The day comes from the close
  // plus one year, so a close on 29 February is searched as the 28th.
  auto periode = [&](int32_t a) { return TJournalEnvoisEDI::Cle(JourDuMois(a, Mois(fin), Jour(e1))); };
  bool familleEnregistree = false;
  // The package and the OG tables share one family, and either may be the only one present.
  // Whichever comes first registers it, and the flag prevents a second registration.
  auto famille = [&] {
    if (!familleEnregistree) Lien.AjouterFamille("CE_EDI-LIA", "Liasse fiscale", 10, 2);
    familleEnregistree = true;
  };
  if (!code.empty()) {
    famille();
    Lien.AjouterCode("CE_EDI-LIA", code, code, "Déclaration de la " + code, false, false);
    for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
      const TDateTime d = EcheanceLiasse(fin, a);
      // With an exercise from 01/07/2022 to 30/06/2023, a = 2022 gives 15/10/2022, which is
      // skipped here as it precedes the close. For 2023 the date 15/10/2023 is sent, and for 2024
      // the date 15/10/2024 is beyond the window and dropped by EnvoyerEcheance.
      if (d <= fin) continue;
      Chercher("GET_TYPE_EDI;GET_IDENT_DEST;GET_PERIODE", {"F", "DGI", periode(a)});
      EnvoyerEcheance(Lien, code, d);
    }
  }

  TField* oga = DataModuleBDDCompta().TablePARAMETRE()->FindField("PAR_ID_OGA");
  // A column absent from the table, a null and a blank text all mean that the dossier has no OGA.
  const bool avecOGA = oga != nullptr && !oga->IsNull() && !Trim(oga->AsString()).empty();
  if (!avecOGA || !(p == "BIC" || p == "BNC" || p == "BNA" || p == "NOT" || p == "AGR")) return;
  // The addressee is matched here by its prefix, since the text after OGA varies, which is why the
  // search key below leaves GET_IDENT_DEST out.
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_IDENT_DEST", "OGA*"));
  KbmMemTableEDI->ActiverFiltre(true);
  famille();
  Lien.AjouterCode("CE_EDI-LIA", "Tableaux OG", "Tableaux OG", "Déclaration des Tableaux OG", false, false);
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    const TDateTime d = EcheanceLiasse(fin, a);
    Chercher("GET_TYPE_EDI;GET_PERIODE", {"F", periode(a)});
    EnvoyerEcheance(Lien, "Tableaux OG", d);
  }
}

// ---- Company-vehicle tax
// -------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterTVS(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la TVS", "TVS");
  // The presence of rows in TVTS decides whether this tax concerns the dossier. No right is
  // checked and the log is not searched: completion is read from the form's own table.
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TVTS") == 0) return;
  Lien.AjouterFamille("CE_EDI-TVS", "TVS", 10, 2);
  Lien.AjouterCode("CE_EDI-TVS", "TVS(2855)", "TVS (2855)", "Déclaration de la TVS (2855)", false, false);
  const TDateTime debut = DebutExercice(), e1 = FinPlusUnAn(FinExercice());
  const KELValSQL& sql = KELValSQLJet::Instance();
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    const TDateTime d = EcheanceTVS(debut, a);
    // Same test as in EcheanceTVS, repeated because the default completion date below must follow
    // the same rule as the due date.
    const bool ancienneRegle = JourDuMois(a, Mois(debut), Jour(debut)) < EncodeDate(2016, 10, 1);
    TDateTime realisation = 0;
    // The form counts as done for year a only if its TV_FEX row holds that year as text. Otherwise
    // the completion date stays at 0.
    if (EntierRequete("DB_D_REVISION",
                      "SELECT COUNT(TVTS_CODE) AS NB_ENREG FROM TVTS_CERFA WHERE (TVTS_CODE = \"TV_FEX\") AND "
                      "(TVTS_TXT = " +
                          sql.Texte(std::to_string(a)) + ")",
                      "NB_ENREG") > 0) {
      realisation = DateTexte(
          KELBdd::RecupererValeurChampStr("DB_D_REVISION", "TVTS_CERFA", "TVTS_CODE", "TV_FAIT_LE", "TVTS_TXT"));
      // A form filled in for the year without a readable date is still reported as done, with a
      // default date that falls before the due date.
      if (realisation == 0) realisation = ancienneRegle ? EncodeDate(a, 9, 30) : EncodeDate(a, 11, 30);
    }
    EnvoyerEcheance(Lien, "TVS(2855)", d, realisation, false);
  }
}

// ---- Local business tax
// -----------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterCET(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la CET", "CET");
  if (!AutoriseDossier("RTXP")) return;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CVAE_CA_N1 FROM CET_CVAE");
    // With no CVAE row or a turnover below 500,000 none of the forms is fed, the 1447, 1327 and
    // 1332 included. Exactly 500,000 passes.
    if (q->Eof() || q->FieldByName("CVAE_CA_N1").AsCurrency() < Currency::DepuisEntier(500000)) return;
  }
  Lien.AjouterFamille("CE_EDI-CET", "CET", 10, 2);
  // Each entry holds the code, its label and its long description. The code must stay identical to
  // the text given to EnvoyerEcheance below, as that is what links a value to its entry.
  static const char* codes[][3] = {
      {"1329AC - 1er acompte", "CET (1329AC 1er acompte)", "Déclaration de la CET (1329AC - 1er acompte)"},
      {"1329AC - 2nd acompte", "CET (1329AC 2nd acompte)", "Déclaration de la CET (1329AC - 2nd acompte)"},
      {"1329DEF", "CET (1329DEF)", "Déclaration de la CET(1329DEF)"},
      {"1330CVAE", "CET (1330CVAE)", "Déclaration de la CET(1330CVAE)"},
      {"1447/1447M", "CET (1447/1447S)", "Déclaration de la CET(1447/1447S)"},
      {"1327/1327S", "CET (1327/1327S)", "Déclaration de la CET(1327/1327S)"},
      {"1332/1332S", "CET (1332/1332S)", "Déclaration de la CET(1332/1332S)"}};
  for (const auto& c : codes) Lien.AjouterCode("CE_EDI-CET", c[0], c[1], c[2], false, false);
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "CVAE*"));
  KbmMemTableEDI->ActiverFiltre(true);
  const char* cle = "GET_TYPE_EDI;GET_TYPE_DECL;GET_PERIODE";
  const TDateTime debut = DebutExercice(), e1 = FinPlusUnAn(FinExercice());
  const KELValSQL& sql = KELValSQLJet::Instance();
  // The form 1327's done-on date of the first row whose code is like the pattern; 0 when none or no date.
  auto date1327 = [&](const std::string& motif) -> TDateTime {
    // The table does not exist in every dossier, and querying a missing one would fail, so its
    // absence is treated as no date.
    if (!KELBdd::ExisteTable("DB_D_REVISION", "CFE_1327")) return 0;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CFE_TEXTE FROM CFE_1327 WHERE (CFE_CODE LIKE " + sql.Texte(motif) + ")");
    return q->Eof() ? 0 : DateTexte(q->FieldByName("CFE_TEXTE").AsString());
  };
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    Chercher(cle, {"P", "1", TJournalEnvoisEDI::Cle(EncodeDate(a, 6, 1))});
    EnvoyerEcheance(Lien, "1329AC - 1er acompte", EncodeDate(a, 6, 15));
    Chercher(cle, {"P", "2", TJournalEnvoisEDI::Cle(EncodeDate(a, 9, 1))});
    EnvoyerEcheance(Lien, "1329AC - 2nd acompte", EncodeDate(a, 9, 15));
    Chercher(cle, {"P", "D", TJournalEnvoisEDI::Cle(EncodeDate(a, 1, 1))});
    // The file may be logged under January of either year. The following year is tried only when
    // the first search leaves the date empty, since a second search overwrites the fields whatever
    // it finds.
    if (DateDeclaration.empty()) Chercher(cle, {"P", "D", TJournalEnvoisEDI::Cle(EncodeDate(a + 1, 1, 1))});
    EnvoyerEcheance(Lien, "1329DEF", EncodeDate(a + 1, 4, 30));
    Chercher(cle, {"F", "V", TJournalEnvoisEDI::Cle(EncodeDate(a, 1, 1))});
    EnvoyerEcheance(Lien, "1330CVAE", EncodeDate(a + 1, 4, 30));

    TDateTime r1447 = 0;
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete("DB_D_REVISION", "SELECT CFE_TEXTE FROM CFE_1447 WHERE (CFE_CODE Like \"*_DATE\")");
         !q->Eof() && r1447 == 0; q->Next()) {
      const TDateTime d = DateTexte(q->FieldByName("CFE_TEXTE").AsString());
      // Keeps the first date that falls in the twelve months ending on the due date, for a = 2023
      // from 01/05/2023 to 30/04/2024. A row without a readable date gives 0 and fails the lower
      // bound. The loop stops as soon as a date is kept.
      if (d >= EncodeDate(a, 5, 1) && d <= EncodeDate(a + 1, 4, 30)) r1447 = d;
    }
    EnvoyerEcheance(Lien, "1447/1447M", EncodeDate(a + 1, 4, 30), r1447, false);
    // Both forms are kept in the same table and told apart by their code: for 2023, KEL2023_DATE
    // for the 1327 and 2023_DATE for the 1332.
    EnvoyerEcheance(Lien, "1327/1327S", EncodeDate(a + 1, 12, 31), date1327("KEL" + std::to_string(a) + "_DATE"),
                    false);
    EnvoyerEcheance(Lien, "1332/1332S", EncodeDate(a + 1, 12, 31), date1327(std::to_string(a) + "_DATE"), false);
  }
}

// ---- Corporate tax
// ------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterIS(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de l'impôt société", "Impôt société");
  // Corporate tax concerns only dossiers whose imposition is 'S'.
  if (!AutoriseDossier("RGIS") || ImpositionDossier() != 'S') return;
  Lien.AjouterFamille("CE_EDI-IS", "IS", 10, 2);
  // The order matters: the instalment number minus one is used as the index into this table.
  static const char* acomptes[][3] = {
      {"2571 - 1er acompte", "IS (2571 1er acompte)", "Déclaration de l'IS(2571 1er acompte)"},
      {"2571 - 2ème acompte", "IS (2571 2ème acompte)", "Déclaration de l'IS(2571 2ème acompte)"},
      {"2571 - 3ème acompte", "IS (2571 3ème acompte)", "Déclaration de l'IS(2571 3ème acompte)"},
      {"2571 - 4ème acompte", "IS (2571 4ème acompte)", "Déclaration de l'IS(2571 4ème acompte)"}};
  for (const auto& c : acomptes) Lien.AjouterCode("CE_EDI-IS", c[0], c[1], c[2], false, false);
  Lien.AjouterCode("CE_EDI-IS", "2572", "IS (2572)", "Déclaration de l'IS(2572)", false, false);
  DataModuleBDDCommun().RafraichirDBTemp();
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "IS*"));
  KbmMemTableEDI->ActiverFiltre(true);
  const TDateTime debut = DebutExercice(), fin = FinExercice(), e1 = FinPlusUnAn(fin);
  bool moisTraite = false;
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    for (int32_t m : {3, 6, 9, 12}) {
      const int32_t numero = NumeroAcompteIS(fin, m);
      // Only March of the first year can be skipped here, as it is the first month tried and any
      // other number sets moisTraite. It happens for closes from 20 February to 19 May, where
      // March is the fourth instalment.
      if (a == Annee(debut) && !moisTraite && numero == 4) continue;
      moisTraite = true;
      // In the log the instalment is identified by its number in GET_TYPE_DECL and by the first
      // day of its month.
      Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_PERIODE",
               {std::to_string(numero), "P", TJournalEnvoisEDI::Cle(EncodeDate(a, m, 1))});
      EnvoyerEcheance(Lien, acomptes[numero - 1][0], EncodeDate(a, m, 15));
    }
    TDateTime d;
    if (EstFinDecembre(fin)) {
      d = EncodeDate(a + 1, 5, 15);
    } else {
      // The balance is due on the 15th of the fourth month after the close: 30/06/2023 with a =
      // 2023 gives 15/10/2023, and 31/10/2023 gives month 14, hence 15/02/2024.
      int32_t mois = Mois(fin) + 4, annee = a;
      if (mois > 12) {
        mois -= 12;
        ++annee;
      }
      d = EncodeDate(annee, mois, 15);
    }
    if (d > fin) {
      // The balance is searched by year instead of period, and the year is that of the due date,
      // not of the close: for a close on 31/12/2023 it is 2024.
      Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_MILLESIME", {"S", "P", TJournalEnvoisEDI::Cle(Annee(d))});
      EnvoyerEcheance(Lien, "2572", d);
    }
  }
}

// ---- Salary tax
// ------------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterTaxeSalaires(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la taxe sur les salaires", "Taxe sur les salaires");
  if (!AutoriseDossier("RTSA") || KELBdd::CompterNbEnregTable("DB_D_REVISION", "TS_ETABLISSEMENT") == 0) return;
  Lien.AjouterFamille("CE_EDI-TS", "Taxe sur les salaires", 10, 2);
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "TS*"));
  KbmMemTableEDI->ActiverFiltre(true);
  // The value -1 stands for an unknown rhythm. With it, or with any value other than 0 and 1, only
  // the annual return is fed.
  int32_t rythme = -1;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TS_PARAM_RYTHME_DECL FROM TS_PARAM");
    // The value is set back to -1 when the text is no number, so that nothing left by the failed
    // conversion can pass for a rhythm.
    if (!q->Eof() && !TryStrToInt(Trim(q->FieldByName("TS_PARAM_RYTHME_DECL").AsString()), rythme)) rythme = -1;
  }
  const TDateTime debut = DebutExercice(), e1 = FinPlusUnAn(FinExercice());
  if (rythme == 0 || rythme == 1) {
    const std::string code = rythme == 0 ? "2501 - Mensuel" : "2501 - Trimestriel";
    const std::string nom = rythme == 0 ? "Mensuel" : "Trimestriel";
    Lien.AjouterCode("CE_EDI-TS", code, "TS (2501 " + nom + ")",
                     "Déclaration de la taxe sur les salaires (2501 " + nom + ")", false, false);
    for (int32_t a = Annee(debut), m = Mois(debut); a < Annee(e1) || (a == Annee(e1) && m <= Mois(e1));) {
      // December never has a return of its own in either rhythm. This also keeps m + 1 within 12
      // for the due date below, so no year change has to be handled.
      const bool compte = m != 12 && (rythme == 0 || m == 3 || m == 6 || m == 9);
      if (compte) {
        // The declaration type is a single character: months 1 to 9 use their digit, October uses
        // A and November B.
        const std::string lettre = m <= 9 ? std::to_string(m) : m == 10 ? "A" : "B";
        Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_PERIODE", {lettre, "P", TJournalEnvoisEDI::Cle(EncodeDate(a, m, 1))});
        EnvoyerEcheance(Lien, code, EncodeDate(a, m + 1, 15));
      }
      if (++m > 12) {
        m = 1;
        ++a;
      }
    }
  }
  // The annual return is registered whatever the rhythm, with a due date on 15 January of the
  // following year.
  Lien.AjouterCode("CE_EDI-TS", "2502 - Annuel", "TS (2502 Annuel)",
                   "Déclaration de la taxe sur les salaires (2502 Annuel)", false, false);
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_PERIODE", {"S", "P", TJournalEnvoisEDI::Cle(EncodeDate(a, 1, 1))});
    EnvoyerEcheance(Lien, "2502 - Annuel", EncodeDate(a + 1, 1, 15));
  }
}

// ---- Fees return
// ------------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterDAS2(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la DAS2", "DAS2");
  if (!AutoriseDossier("RDA2") || KELBdd::CompterNbEnregTable("DB_D_REVISION", "DAS2") == 0) return;
  TDateTime r = 0;
  if (KELBdd::ExisteTable("DB_D_REVISION", "DAS2_CERFA")) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", "SELECT DAS2_TXT FROM DAS2_CERFA WHERE (DAS2_CODE = \"D2_FAIT_LE\")");
    if (!q->Eof()) r = DateTexte(q->FieldByName("DAS2_TXT").AsString());
  }
  const TDateTime debut = DebutExercice(), fin = FinExercice(), e1 = FinPlusUnAn(fin);
  // Without a completion date, or with one more than two years before the start of the exercise,
  // the dossier is taken as not filing this return and nothing is registered.
  if (r == 0 || r < JourDuMois(Annee(debut) - 2, Mois(debut), Jour(debut))) return;
  Lien.AjouterFamille("CE_EDI-D2", "DAS2", 10, 2);
  Lien.AjouterCode("CE_EDI-D2", "DAS2", "DAS2", "Déclaration de la DAS2", false, false);
  KbmMemTableEDI->ActiverFiltre(false);
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    const TDateTime d = EstFinDecembre(fin) ? EncodeDate(a + 1, 4, 30) : fin + 90;
    const TDateTime unAnAvant = JourDuMois(Annee(d) - 1, Mois(d), Jour(d));
    // The form holds a single date for all years, so it is credited only to a due date whose
    // preceding twelve months contain it. For one on 30/04/2024, dates from 01/05/2023 to
    // 30/04/2024 count. The lower bound is strict, so that a date is not credited to two yearly
    // due dates in a row.
    const TDateTime realisation = (r > unAnAvant && r <= d) ? r : 0;
    Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_PERIODE",
             {"D", "A", TJournalEnvoisEDI::Cle(JourDuMois(a, Mois(fin), Jour(e1)))});
    // The completion date comes from the form, while the file number, the follow-up states and the
    // addressee come from the search just above.
    EnvoyerEcheance(Lien, "DAS2", d, realisation, true);
  }
}

// ---- TGAP, TVVI, TIC
// ---------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterTGAP(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation de la TGAP", "TGAP");
  if (!AutoriseDossier("RTAP") || ImpositionDossier() != 'S') return;
  Lien.AjouterFamille("CE_EDI_TGA", "TGAP", 10, 2);
  Lien.AjouterCode("CE_EDI_TGA", "TGAP(2020) - acompte", "Acompte TGAP", "Acompte TGAP", false, false);
  Lien.AjouterCode("CE_EDI_TGA", "TGAPD(2020)", "Déclaration TGAP", "Déclaration TGAP", false, false);
  std::string rof;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT ROF_VALEUR FROM ROF WHERE ROF_TYP like \"TGAP*\"");
    if (!q->Eof()) rof = q->FieldByName("ROF_VALEUR").AsString();
  }
  // The reference is matched as it is: no character of it works as a wildcard.
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", rof, false));
  // The reference read from ROF narrows the log to this tax, so the searches below need only the
  // declaration type and the period.
  KbmMemTableEDI->ActiverFiltre(true);
  const TDateTime debut = DebutExercice(), e1 = FinPlusUnAn(FinExercice());
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    // Both returns are logged under their due date, 31 October for the instalment and 31 May of
    // the next year for the declaration, unlike the taxes searched on the first of a month.
    Chercher("GET_TYPE_DECL;GET_PERIODE", {"A", TJournalEnvoisEDI::Cle(EncodeDate(a, 10, 31))});
    EnvoyerEcheance(Lien, "TGAP(2020) - acompte", EncodeDate(a, 10, 31));
    Chercher("GET_TYPE_DECL;GET_PERIODE", {"D", TJournalEnvoisEDI::Cle(EncodeDate(a + 1, 5, 31))});
    EnvoyerEcheance(Lien, "TGAPD(2020)", EncodeDate(a + 1, 5, 31));
  }
}

// Shared by the taxes that have one return a year, due on 15 May and searched by year. They differ
// only in the right, the texts, the codes and the prefix Rof, which must end with a star to match
// as a prefix.
void TTraitementAvancementCompta::AlimenterDeclarationAnnuelleP(TAvancementQuibClient& Lien, const char* Trace,
                                                                const char* Texte, const char* Droit,
                                                                const char* Famille, const char* LibFamille,
                                                                const char* Code, const char* Libelle,
                                                                const char* Rof) {
  Etape(Trace, Texte);
  if (!AutoriseDossier(Droit) || ImpositionDossier() != 'S') return;
  Lien.AjouterFamille(Famille, LibFamille, 10, 2);
  Lien.AjouterCode(Famille, Code, Libelle, Libelle, false, false);
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", Rof));
  KbmMemTableEDI->ActiverFiltre(true);
  const TDateTime debut = DebutExercice(), e1 = FinPlusUnAn(FinExercice());
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    // The year searched is that of the due date itself, since both use a.
    Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_MILLESIME", {"D", "P", TJournalEnvoisEDI::Cle(a)});
    EnvoyerEcheance(Lien, Code, EncodeDate(a, 5, 15));
  }
}

void TTraitementAvancementCompta::AlimenterTVVI(TAvancementQuibClient& Lien) {
  AlimenterDeclarationAnnuelleP(Lien, "Avancement : Alimentation de la TVVI", "TVVI", "RTVV", "CE_EDI_TVV", "TVVI",
                                "TVVI(2746)", "Déclaration TVVI", "TVVI*");
}

void TTraitementAvancementCompta::AlimenterTIC(TAvancementQuibClient& Lien) {
  AlimenterDeclarationAnnuelleP(Lien, "Avancement : Alimentation de la TIC", "TIC", "RTIC", "CE_EDI_TIC", "TIC",
                                "TIC(2040)", "Déclaration TIC", "TIC*");
}

// ---- Dividends
// ------------------------------------------------------------------------------------------------------------------

void TTraitementAvancementCompta::AlimenterDividendes(TAvancementQuibClient& Lien) {
  Etape("Avancement : Alimentation des dividendes", "Dividende");
  if (!AutoriseDossier("QGEN")) return;
  const TDateTime debut = DebutExercice(), fin = FinExercice(), e1 = FinPlusUnAn(fin);
  std::vector<TDateTime> paiements;
  // Reads the payments from the start of the exercise to one year after its close, both included.
  // The conversion through an integer drops the time of day and keeps the date alone. The list is
  // built first because it decides whether the family exists and is used again for the 2777.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA",
           Format("SELECT DIV_PAIEMENT FROM DIVIDENDE WHERE (DIV_PAIEMENT >= DATESERIAL(%d, %d, %d)) and "
                  "(DIV_PAIEMENT <= DATESERIAL(%d, %d, %d))",
                  Annee(debut), Mois(debut), Jour(debut), Annee(e1), Mois(e1), Jour(e1)));
       !q->Eof(); q->Next())
    paiements.push_back(static_cast<double>(static_cast<int64_t>(q->FieldByName("DIV_PAIEMENT").AsDateTime())));
  if (paiements.empty()) return;
  Lien.AjouterFamille("CE_EDI-DIV", "Dividendes", 10, 2);
  Lien.AjouterCode("CE_EDI-DIV", "DIV(2561)", "Dividendes 2561", "Déclaration de la distribution des dividendes 2561",
                   false, false);
  KbmMemTableEDI->ActiverFiltre(false);
  // The table is looked for once, before the loop, because some databases do not have it.
  const bool avecEDI2561 = KELBdd::ExisteTable("DB_C_COMPTA", "EDI2561");
  for (int32_t a = Annee(debut); a <= Annee(e1); ++a) {
    TDateTime realisation = 0;
    // The 2561 for year a is taken as done on a generation date found in the calendar year a + 1.
    // The upper bound is the first day of the year after, excluded, so that a time on 31 December
    // still counts.
    if (avecEDI2561) {
      const KELValSQL& sql = KELValSQLJet::Instance();
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_C_COMPTA",
          "SELECT EDI2561_GEN FROM EDI2561 WHERE (CAB_CODE = :CAB_CODE) AND (DOS_CODE = :DOS_CODE) AND (EDI2561_GEN "
          ">= " +
              sql.LaDate(EncodeDate(a + 1, 1, 1)) + ") AND (EDI2561_GEN < " + sql.LaDate(EncodeDate(a + 2, 1, 1)) + ")",
          false);
      q->ParamByName("CAB_CODE").SetAsString(CodeCabinetEnCours());
      q->ParamByName("DOS_CODE").SetAsString(CodeDossierEnCours());
      q->Open();
      if (!q->Eof() && !q->FieldByName("EDI2561_GEN").IsNull())
        realisation = static_cast<double>(static_cast<int64_t>(q->FieldByName("EDI2561_GEN").AsDateTime()));
    }
    Chercher("GET_TYPE_EDI;GET_IDENT_DEST;GET_PERIODE",
             {"A", "I", TJournalEnvoisEDI::Cle(JourDuMois(a, Mois(fin), Jour(e1)))});
    EnvoyerEcheance(Lien, "DIV(2561)", EncodeDate(a + 1, 2, 15), realisation, true);
  }

  // The 2561 was searched without a filter. The 2777 needs one on the RCM prefix, because its key
  // of type D and P is also used by other declarations.
  KbmMemTableEDI->DefinirFiltre(TFiltreEDI::Egal("GET_ROF", "RCM*"));
  KbmMemTableEDI->ActiverFiltre(true);
  Lien.AjouterCode("CE_EDI-DIV", "DIV(2777)", "Dividendes 2777D", "Déclaration de la distribution des dividendes 2777D",
                   false, false);
  // One due date is sent per payment, so two payments in the same month give two values with the
  // same due date.
  for (TDateTime v : paiements) {
    // The 2777 is due on the 15th of the month after the payment: 20/12/2023 gives 15/01/2024.
    int32_t mois = Mois(v) + 1, annee = Annee(v);
    if (mois > 12) {
      mois = 1;
      ++annee;
    }
    // The search uses the day of the payment itself, not the first day of its month.
    Chercher("GET_TYPE_DECL;GET_TYPE_EDI;GET_PERIODE", {"D", "P", TJournalEnvoisEDI::Cle(v)});
    EnvoyerEcheance(Lien, "DIV(2777)", EncodeDate(annee, mois, 15));
  }
}

}  // namespace kel
