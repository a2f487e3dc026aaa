// The corporate-tax instalments (see GenerationAcompteIS.h).
#include "yearend/corporatetax/instalments/GenerationAcompteIS.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/tax/CalculIS.h"
#include "yearend/corporatetax/tax/Releve2572IS.h"

namespace kel {

namespace {

// Carries corporate-tax instalments from reference bases to form figures and then to the firm's
// declaration table. The IS_BDX keys are the shared workspace: BasesSaisies can load bases and
// rates there, GestionAcompte derives the keys that end in the instalment number, and
// CalculerCellules evaluates the form formulas over them. CreerAcompteIS runs these steps in
// order. MettreAJourLigneModuleDecla reads the finished keys back into one row per due month, so
// it has to come last. Messages sent through Signaler collect in FListeErreur during automatic
// runs.
const char* const kRevision = "DB_D_REVISION";
const char* const kFirme = "DB_C_COMPTA";
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

std::string Cle(const char* Prefixe, int32_t n) { return Prefixe + std::to_string(n); }
Currency Valeur(const std::string& Cle) { return Currency::DepuisDouble(LireValeurTableIS(Cle)); }
Currency Euros(double V) { return Currency::DepuisEntier(KELFormater::Arrondi(V)); }
Currency Centimes(double V) { return KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(V)); }
// Base × rate / 100 at four decimals (a missing key counts as 0).
Currency Montant(const char* Base, const char* Taux) {
  return Currency::DepuisDouble(LireValeurTableIS(Base) * LireValeurTableIS(Taux) / 100);
}
bool DateValide(const std::string& Texte, TDateTime& D) {
  const std::string t = Trim(Texte);
  return !t.empty() && t != "  /  /    " && TryStrToDate(t, D);
}
std::string TexteDate(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return Format("%02d/%02d/%04d", j, m, a);
}
// The due date of instalment n of the current exercise as a date (0 outside 1 .. 8).
TDateTime DateEcheance(int32_t n, TDateTime Debut = 0) {
  TDateTime d = 0;
  // Numbers 5 to 8 are the same four due dates with the year offset 1, so n = 6 asks for date 2 of
  // the following year. Text that does not parse gives 0.
  const std::string t = n <= 4 ? DateAcompteIS(n, 0, Debut) : DateAcompteIS(n - 4, 1, Debut);
  return TryStrToDate(t, d) ? d : 0;
}
bool Existe(const std::string& Cle) { return CleExisteIS_BDX(Cle); }
void Ajouter(const std::string& Cle) {
  // The lookup before the insert keeps one row per key and lets callers repeat the call freely.
  if (!Existe(Cle)) KELBdd::ExecuterSQL(kRevision, "INSERT INTO IS_BDX (IB_CODE) VALUES (" + Jet().Texte(Cle) + ")");
}
// The label of an extra-accounting value of month 0.
std::string LibelleExtraComptable(const std::string& Code) {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = :C AND EC_MOIS = 0", false);
  q->ParamByName("C").SetAsString(Code);
  q->Open();
  return q->Eof() || q->FieldByName("EC_LIB").IsNull() ? std::string() : q->FieldByName("EC_LIB").AsString();
}
// A cell of an extra-accounting value; Present false when the row or the cell is empty.
Currency CelluleExtraComptable(const std::string& Code, int32_t Colonne, int32_t Mois, bool& Present) {
  const std::string champ = Format("EC_V%d", Colonne);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT " + champ + " FROM EXTRA_COMPTABLE WHERE EC_CODE = :C AND EC_MOIS = :M", false);
  q->ParamByName("C").SetAsString(Code);
  q->ParamByName("M").SetAsInteger(Mois);
  q->Open();
  // Blank text counts as absent just like a null, while a stored 0 counts as present. The returned
  // amount is 0 in both cases, so only this flag tells them apart.
  Present = !q->Eof() && !q->FieldByName(champ).IsNull() && !Trim(q->FieldByName(champ).AsString()).empty();
  return Present ? Currency::DepuisDouble(StrToFloat(q->FieldByName(champ).AsString())) : Currency();
}
// The dossier's computation row: a number or an option of a column (0 or false without a row or a value).
class TLigneCalcul {
public:
  // Opening in the constructor leaves the query on its first row, and nothing advances it, so
  // every column read through one object comes from that same row.
  TLigneCalcul() : Q(KELBdd::CreerRequete(kRevision, "SELECT * FROM CALCUL_IMPOT", false)) { Q->Open(); }
  double Nombre(const char* Champ) const {
    if (Q->Eof() || Q->FieldByName(Champ).IsNull()) return 0;
    double v = 0;
    std::string t = Trim(Q->FieldByName(Champ).AsString());
    if (TryStrToFloat(t, v)) return v;
    // The first parse may fail on the other decimal separator, so dots and commas trade places for
    // a second try: "33.33" becomes "33,33".
    for (char& c : t)
      if (c == '.') c = ',';
      else if (c == ',') c = '.';
    return TryStrToFloat(t, v) ? v : 0;
  }
  Currency Montant(const char* Champ) const { return Currency::DepuisDouble(Nombre(Champ)); }
  bool Option(const char* Champ) const {
    if (Q->Eof() || Q->FieldByName(Champ).IsNull()) return false;
    const std::string t = UpperCase(Trim(Q->FieldByName(Champ).AsString()));
    // The option may be stored as a word or a number; any other text, including an empty one,
    // reads as false.
    return t == "TRUE" || t == "VRAI" || t == "-1" || t == "1";
  }

private:
  std::unique_ptr<TKELQuery> Q;
};

std::string Remplacer(std::string Texte, const std::string& Par) {
  // Resuming after the inserted text ends the loop even if that text itself held a "#".
  for (size_t p = Texte.find('#'); p != std::string::npos; p = Texte.find('#', p + Par.size())) Texte.replace(p, 1, Par);
  return Texte;
}
// The merge key of a page's field code: the text after its first ";".
std::string CleDeChamp(const std::string& Code) {
  const size_t pv = Code.find(';');
  return pv == std::string::npos ? Code : Code.substr(pv + 1);
}

}  // namespace

std::vector<std::string> PagesAcompteIS(int32_t Millesime) {
  std::vector<std::string> pages;
  for (const char* p : {"2571_P1.VRE", "2571_P2.VRE"})
    pages.push_back(ParametrageCommun().RepEtat + "/" + std::to_string(Millesime) + "/" + p);
  return pages;
}

TBasesAcomptesIS LireBasesAcomptesIS() {
  TBasesAcomptesIS b;
  // The ORIISTR row marks that bases have been entered. Without it only the dates are proposed,
  // taken from the previous exercises, and the amounts keep their defaults.
  if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTR'") > 0) {
    for (int32_t i = 0; i < 2; ++i) {
      bool present = false;
      // Index 0 is year N-1 and index 1 is year N-2. The dates are kept as labels of month 0, one
      // code per year.
      b.Debut[i] = LibelleExtraComptable(Format("ORIISDATEDEBNM%d", i + 1));
      b.Fin[i] = LibelleExtraComptable(Format("ORIISDATEFINNM%d", i + 1));
      // Despite their names, TauxReduit and TauxNormal hold bases, not rates: BasesSaisies copies
      // these same cells into BEN_TAUX2 and BEN_TAUX4. The column number selects the year.
      b.TauxReduit[i] = CelluleExtraComptable("ORIISTR", i + 1, 0, present);
      b.TauxNormal[i] = CelluleExtraComptable("ORIISTN", i + 1, 0, present);
    }
    return b;
  }
  for (int32_t i = 0; i < 2; ++i) {
    const TDateTime d = DebutExerciceNMoins(i + 1), f = FinExerciceNMoins(i + 1);
    // A start or end of 0 means there is no such exercise, and it must show as empty text rather
    // than as a formatted zero date.
    b.Debut[i] = d == 0 ? std::string() : TexteDate(d);
    b.Fin[i] = f == 0 ? std::string() : TexteDate(f);
  }
  return b;
}

void EcrireBasesAcomptesIS(const TBasesAcomptesIS& B) {
  for (int32_t i = 0; i < 2; ++i) {
    // A year needs both dates to count. When neither year has them nothing is written, so no
    // ORIISTR row is created here and LireBasesAcomptesIS goes on proposing the exercise dates.
    if (Trim(B.Debut[i]).empty() || Trim(B.Fin[i]).empty()) continue;
    EcrireLibelleExtraComptable(Format("ORIISDATEDEBNM%d", i + 1), B.Debut[i], 0);
    EcrireLibelleExtraComptable(Format("ORIISDATEFINNM%d", i + 1), B.Fin[i], 0);
    EcrireValeurExtraComptableMois("ORIISTR", 1, false, 0, B.TauxReduit[0]);
    EcrireValeurExtraComptableMois("ORIISTN", 1, false, 0, B.TauxNormal[0]);
    EcrireValeurExtraComptableMois("ORIISTN", 2, false, 0, B.TauxNormal[1]);
    EcrireValeurExtraComptableMois("ORIISTR", 2, false, 0, B.TauxReduit[1]);
  }
}

int32_t NumeroAcompteIS(int32_t CodeMillesime, int32_t CodeAcompte) {
  // Both codes start at 0: year 0 with code 0 is instalment 1, and year 1 with code 2 is
  // instalment 7. This number ends the AIS_ keys.
  return CodeMillesime == 0 ? CodeAcompte + 1 : CodeAcompte + 5;
}

double MoisPeriodeIS(TDateTime Debut, TDateTime Fin) {
  const int32_t n = KELDateHeure::TaillePeriode(std::floor(Debut), std::floor(Fin));
  // A full year returns exactly 12, leap or not, which lets callers compare the result with 12
  // directly.
  if (n == 365 || n == 366) return 12;
  int a = 0, m = 0, j = 0, a2 = 0, m2 = 0, j2 = 0;
  DecodeDate(Fin, a, m, j);
  DecodeDate(std::floor(Fin) + 1, a2, m2, j2);
  // When the period ends on the last day of a month, that month counts as 30 days. 184 days ending
  // on a 31st give (184 - 1) / 30 = 6.1 months; an end on 28 February adds two days instead. An
  // end inside a month is not adjusted.
  const int32_t ajustement = j2 == 1 ? j - 30 : 0;
  return (n - ajustement) / 30.0;
}

TGenerationAcompteIS::TGenerationAcompteIS(bool AfficherMessage) {
  // The computation row must exist before anything else runs, because MettreAJourTaux28 only
  // updates and would change nothing in an empty table.
  if (KELBdd::CompterNbEnregRequete(kRevision, "SELECT * FROM CALCUL_IMPOT") == 0) CreerLigneCalculImpot();
  std::string ecarts;
  // The order of the conditions matters: ControlerTauxIS fills ecarts, which the question then
  // displays. Without AfficherMessage neither the check nor the update of the rates takes place.
  if (AfficherMessage && ControlerTauxIS(ecarts) &&
      KelMessageDlg::Afficher(ecarts + "\nVoulez-vous les mettre à jour ?", mtConfirmation, Boutons({mbOK, mbNo})) == mrOk)
    MettreAJourTauxIS();
  // The form year is set once, from today's date, and decides which layout folder CreerClesPages
  // and CalculerCellules read for the life of the object.
  FMillesimeLiasse = AnneeLiasse("02/03/", Now());
}

void TGenerationAcompteIS::Signaler(const std::string& Message, bool TraitementAutomatique) {
  // An automatic run must not wait on a dialog, so the message is kept with its dossier code. A
  // list that is not empty also makes MettreAJourLigneModuleDecla write MD_AIS_GENERE as false.
  if (TraitementAutomatique)
    FListeErreur.push_back("[" + CodeDossierEnCours() + "] " + Message);
  else
    KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul);
}

void TGenerationAcompteIS::EcrireValeur(const std::string& Cle, Currency V) {
  Ajouter(Cle);
  EcrireCleIS_BDX(Cle, "IB_VALEUR", CurrToStr(V));
}
// Writes the same column as EcrireValeur but takes ready-made text, so a rate such as 33.3333 / 4
// is not first cut to the four decimals of a Currency.
void TGenerationAcompteIS::EcrireValeurTexte(const std::string& Cle, const std::string& Texte) {
  Ajouter(Cle);
  EcrireCleIS_BDX(Cle, "IB_VALEUR", Texte);
}
// Dates go to IB_TEXTE, the column LireTexteIS_BDX is used for, and not to IB_VALEUR where the
// amounts are.
void TGenerationAcompteIS::EcrireTexte(const std::string& Cle, const std::string& Texte) {
  Ajouter(Cle);
  EcrireCleIS_BDX(Cle, "IB_TEXTE", Texte);
}

Currency TGenerationAcompteIS::ObtenirMontantIS() const {
  // All six bases count here, including TAUX_1 and the capital gains that CalculerMontantIS leaves
  // out, and nothing is scaled to twelve months.
  return Montant("BEN_TAUX1", "TAUX_1") + Montant("BEN_TAUX2", "TAUX_2") + Montant("BEN_TAUX3", "TAUX_3") +
         Montant("BEN_TAUX5", "TAUX_5") + Montant("BEN_TAUX4", "TAUX_4") + Montant("BEN_PLUS_VALUES", "TAUX_PLUS_VAL");
}

Currency TGenerationAcompteIS::CalculerMontantIS() const {
  const Currency somme = Montant("BEN_TAUX3", "TAUX_3") + Montant("BEN_TAUX5", "TAUX_5") + Montant("BEN_TAUX4", "TAUX_4") +
                         Montant("BEN_TAUX2", "TAUX_2");
  TDateTime debut = 0, fin = 0;
  // Without two readable dates the length of the period is unknown, so the sum is returned as it
  // stands.
  if (!Existe("DATE_DEB") || !Existe("DATE_FIN") || !DateValide(LireTexteIS_BDX("DATE_DEB"), debut) ||
      !DateValide(LireTexteIS_BDX("DATE_FIN"), fin))
    return somme;
  const double mois = MoisPeriodeIS(debut, fin);
  // The equality is reliable because MoisPeriodeIS returns a literal 12 for a full year. The
  // second test keeps the division below from meeting zero or turning the sign.
  if (mois == 12 || mois <= 0) return somme;
  // Scales the tax to twelve months: 2,000 euros over 8 months become 3,000.
  return Euros(somme.EnDouble() * 12 / mois);
}

Currency TGenerationAcompteIS::ObtenirMontant2571(int32_t Numero) const {
  const std::string c = Cle("AIS_TOTAL_", Numero);
  // A missing total stops the caller here, whereas ObtenirMontantAcompte reads it as 0.
  // ObtenirInfosEnvoiEDI uses this strict form, so it returns nothing for an instalment without a
  // total key.
  if (!Existe(c)) throw EGestion(Format("Clé de fusion %s non trouvé !", c));
  return Valeur(c);
}

Currency TGenerationAcompteIS::ObtenirMontantAcompte(int32_t Numero) const { return Valeur(Cle("AIS_TOTAL_", Numero)); }

std::string TGenerationAcompteIS::ObtenirDateGeneration(int32_t Numero) const {
  const std::string c = Cle("AIS_DATE_ACOMPTE_", Numero);
  return Existe(c) ? LireTexteIS_BDX(c) : "--/--/----";
}

std::string TGenerationAcompteIS::ObtenirDateReleveIS() const { return LireTexteIS_BDX("DATE_RENVOIT"); }
std::string TGenerationAcompteIS::ObtenirTexteAcompteIS(const std::string& C) const { return LireTexteIS_BDX(C); }
bool TGenerationAcompteIS::ExisteCleAcompte(const std::string& C) const { return Existe(C); }

TBaremeCalculIS TGenerationAcompteIS::ObtenirBaremeAcompte(int32_t CodeAcompte, int32_t AnneeImposition) const {
  // Code -1 and an unreadable due date both fall back to the dossier's own scale. AnneeImposition
  // is the year offset handed to DateAcompteIS, not a calendar year: GestionAcompte passes
  // CodeMillesime.
  if (CodeAcompte == -1) return BaremeCalculISDossier();
  TDateTime d = 0;
  if (!TryStrToDate(DateAcompteIS(CodeAcompte + 1, AnneeImposition, 0), d)) return BaremeCalculISDossier();
  return BaremeCalculISDate(d);
}

TInfosEDIAcompteIS TGenerationAcompteIS::ObtenirInfosEnvoiEDI(int32_t CodeMillesime, int32_t CodeAcompte) const {
  const int32_t n = NumeroAcompteIS(CodeMillesime, CodeAcompte);
  TInfosEDIAcompteIS i;
  i.NumeroAcompte = std::to_string(n);
  i.MontantAPayer = ObtenirMontant2571(n);
  i.DateGenerationAcompte = LireTexteIS_BDX(Cle("AIS_DATE_ACOMPTE_", n));
  i.DateDebut = LireTexteIS_BDX(Cle("AIS_DATE_DEB_", n));
  i.DateFin = LireTexteIS_BDX(Cle("AIS_DATE_FIN_", n));
  return i;
}

bool TGenerationAcompteIS::TauxIS28() const { return TLigneCalcul().Option("CALC_DROIT_TAUX_28_2017"); }

void TGenerationAcompteIS::MettreAJourTaux28(bool V) {
  if (TauxIS28() == V) return;
  // There is no WHERE clause, so the option is set on whatever rows CALCUL_IMPOT holds; the table
  // is used as a single-row one throughout.
  KELBdd::ExecuterSQL(kRevision, std::string("UPDATE CALCUL_IMPOT SET CALC_DROIT_TAUX_28_2017 = ") + (V ? "1" : "0"));
}

bool TGenerationAcompteIS::BasesSaisies(int32_t CodeMillesime, int32_t CodeAcompte, bool Auto) {
  // f is how many years back the reference bases lie. The first instalment of the current year
  // uses N-2; the next three, and the first of the following year, use N-1. For the others f stays
  // 0 and the IS_BDX keys are left as they are.
  int32_t f = 0;
  if (CodeMillesime == 0 && CodeAcompte == 0)
    f = 2;
  else if ((CodeMillesime == 0 && CodeAcompte >= 1 && CodeAcompte <= 3) || (CodeMillesime == 1 && CodeAcompte == 0))
    f = 1;
  if (f == 0) return true;
  bool present = false;
  const Currency tr = CelluleExtraComptable("ORIISTR", f, 0, present), tn = CelluleExtraComptable("ORIISTN", f, 0, present);
  const TLigneCalcul l;
  // The values are matched to the fields by position, so the order of the reads must follow the
  // order of the declaration.
  struct {
    double Taux2, Taux3, Taux4, TauxSpe, Taux;
  } d{l.Nombre("CALC_TAUX2"), l.Nombre("CALC_TAUX3"), l.Nombre("CALC_TAUX4"), l.Nombre("CALC_TAUX_SPE"), l.Nombre("CALC_TAUX")};
  Currency pv = l.Montant("CALC_MT_PLUS_VALUES_MERE");
  // A group's parent has its own capital-gains column. Other dossiers use CALC_BASE_SPE, and turn
  // to the long-term base only when that is zero and the regime is not "RN".
  if (!EstMereIntegree()) {
    pv = l.Montant("CALC_BASE_SPE");
    if (pv == Currency() && RegimeFiscalDossier() != "RN") pv = l.Montant("CALC_BASE_LONG_TERM_SAISIE");
  }
  // Each base and each product is rounded to whole euros before the addition, so three parts of
  // 10.40 make 30 and not 31.
  const Currency brut = Euros(KELFormater::Arrondi(tr) * d.Taux2 / 100) + Euros(KELFormater::Arrondi(tn) * d.Taux4 / 100) +
                        Euros(KELFormater::Arrondi(pv) * d.TauxSpe / 100);
  // This value is stored before the dates are checked, so it is up to date even when the method
  // then returns false.
  EcrireValeurExtraComptableMois("ORIISBRUT", f, false, 0, brut);
  const std::string debut = LibelleExtraComptable(Format("ORIISDATEDEBNM%d", f)),
                    fin = LibelleExtraComptable(Format("ORIISDATEFINNM%d", f));
  if (Trim(debut).empty() || Trim(fin).empty() || debut == "  /  /    " || fin == "  /  /    ") {
    Signaler(Format("ATTENTION la date de l'année N-%d n'a pas été renseignée dans \"Bases Acomptes\"", f), Auto);
    return false;
  }
  // From here the entered bases replace the figures in the very keys that CalculerMontantIS and
  // GestionAcompte read, so this must finish before either is called.
  EcrireTexte("DATE_DEB", debut);
  EcrireTexte("DATE_FIN", fin);
  const auto taux = [](double T) { return FloatToStr(T); };
  EcrireValeurTexte("TAUX_2", taux(d.Taux2));
  EcrireValeurTexte("TAUX_3", taux(d.Taux3));
  EcrireValeurTexte("TAUX_4", taux(d.Taux4));
  EcrireValeurTexte("TAUX_5", taux(d.Taux3));
  EcrireValeur("BEN_TAUX2", tr);
  // The entered bases have only a reduced and a normal part. Zeroing BEN_TAUX3 and BEN_TAUX5 keeps
  // figures left there earlier from being added to them in GestionAcompte.
  EcrireValeurTexte("BEN_TAUX3", "0");
  EcrireValeur("BEN_TAUX4", tn);
  EcrireValeurTexte("BEN_TAUX5", "0");
  EcrireValeurTexte("BASE_CONTRIB", "0");
  EcrireValeur("BEN_PLUS_VALUES", pv);
  EcrireValeurTexte("TAUX_CONT", taux(d.Taux));
  EcrireValeurTexte("TAUX_PLUS_VAL", taux(d.TauxSpe));
  return true;
}

bool TGenerationAcompteIS::CreerAcompteIS(int32_t CodeMillesime, int32_t CodeAcompte, bool AvecPrevisualisation, bool Auto) {
  // The presence of DATE_RENVOIT decides the source: with it the statement's figures are used as
  // they stand, and without it the entered bases are loaded, if there are any.
  if (Existe("DATE_RENVOIT")) {
    if (Existe("DATE_DEB") && Trim(LireTexteIS_BDX("DATE_DEB")).empty()) {
      Signaler("Il est nécessaire de lancer l'édition du relevé de solde IS 2572 avant de générer un acompte", Auto);
      return false;
    }
  } else if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ORIISTR'") > 0 &&
             !BasesSaisies(CodeMillesime, CodeAcompte, Auto)) {
    return false;
  }
  // The threshold applies to the tax scaled to twelve months. An automatic run goes on without
  // asking, and a refusal leaves before any instalment key is touched.
  if (CalculerMontantIS() < Currency::DepuisEntier(3000) && !Auto &&
      KelMessageDlg::Afficher("ATTENTION, votre relevé impôt société, rapporté à une période de douze mois, est inférieur à 3000 "
                              "euros. \r\nÊtes-vous sûrs de vouloir entrer dans les acomptes ?",
                              mtConfirmation, mbOKCancel) != mrOk)
    return false;
  const bool resultat = GestionAcompte(CodeMillesime, CodeAcompte, true, AvecPrevisualisation, Auto);
  Currency s;
  if (CodeMillesime == 0) {
    // With no revision date, or one equal to the end of the exercise, all four instalments count.
    // Otherwise only those due by the revision date do: a date between the second and third due
    // dates keeps the first two.
    const bool tous = std::floor(DateRevision()) == std::floor(FinExercice()) || DateRevision() == 0;
    for (int32_t n = 1; n <= 4; ++n) {
      const std::string c = Cle("AIS_CADMD_BASE_", n);
      if (!Existe(c)) continue;
      TDateTime d = 0;
      if (tous || (TryStrToDate(LireTexteIS_BDX(Cle("AIS_DATE_ACOMPTE_", n)), d) && d <= std::floor(DateRevision()))) s += Valeur(c);
    }
  }
  EcrireValeurExtraComptable("BIC_2058C_XV", false, s);
  return resultat;
}

bool TGenerationAcompteIS::GestionAcompte(int32_t CodeMillesime, int32_t CodeAcompte, bool Generer, bool AvecPrevisualisation,
                                          bool Auto) {
  const int32_t n = NumeroAcompteIS(CodeMillesime, CodeAcompte);
  const TDateTime echeance = DateEcheance(n);
  const std::string d = n <= 4 ? DateAcompteIS(n, 0, 0) : DateAcompteIS(n - 4, 1, 0);
  bool resultat = true;
  // The keys come first, and even without generation, because later steps test whether they exist:
  // MettreAJourLigneModuleDecla takes their presence as the sign that the instalment was entered.
  CreerClesPages(n);
  if (Generer) {
    // No question is needed when the instalment has no date yet, or when its stored bases still
    // match their sources. The first base is compared with BEN_TAUX5 if that is not zero,
    // otherwise with BEN_TAUX3.
    const bool inchange =
        Trim(LireTexteIS_BDX(Cle("AIS_DATE_ACOMPTE_", n))).empty() ||
        (ValeursTableISIdentiques(Cle("AIS_BASE_1_", n), LireValeurTableIS("BEN_TAUX5") != 0 ? "BEN_TAUX5" : "BEN_TAUX3") &&
         ValeursTableISIdentiques(Cle("AIS_BASE_2_", n), "BEN_TAUX2") && ValeursTableISIdentiques(Cle("AIS_BASE_4_", n), "BEN_TAUX4"));
    if (!inchange && !Auto &&
        KelMessageDlg::Afficher(Format("ATTENTION vous allez re-générer l'acompte du %s ! L'acompte sera généré avec le dernier "
                                       "relevé de solde IS connu !",
                                       d),
                                mtWarning, mbOKCancel) != mrOk)
      resultat = false;
    if (resultat) {
      // Tax office.
      InitialiserClesIS_BDX({"DECL_ADR1", "DECL_COMPL", "DECL_ADR2", "DECL_CP", "DECL_ADR3"});
      EcrireClesCentreImpots2572();
      // Reference period: the exercise the statement starts in.
      TDateTime s0 = 0;
      if (!DateValide(LireTexteIS_BDX("DATE_DEB"), s0)) s0 = DebutExercice();
      TDateTime debut = DebutExercice(), fin = FinExercice();
      // Walks back one exercise at a time to the first that starts on or before the statement's
      // start date. If the exercises run out first, the current one stays as the reference.
      if (std::floor(s0) < std::floor(debut))
        for (int32_t i = 1; DebutExerciceNMoins(i) != 0; ++i)
          if (std::floor(DebutExerciceNMoins(i)) <= std::floor(s0)) {
            debut = DebutExerciceNMoins(i);
            fin = FinExerciceNMoins(i);
            break;
          }
      const double m = MoisPeriodeIS(debut, fin);
      Currency r = Valeur("BEN_TAUX2"), p = Valeur("BEN_TAUX4"), h = Valeur("BEN_TAUX3") + Valeur("BEN_TAUX5"),
               c = Valeur("BASE_CONTRIB"), v = Valeur("BEN_PLUS_VALUES");
      const double t2 = LireValeurTableIS("TAUX_2"), tc = LireValeurTableIS("TAUX_CONT"), tv = LireValeurTableIS("TAUX_PLUS_VAL");
      // Other base: the tax at a special rate, when the grouping 65C12 holds a value.
      bool present = false;
      const Currency autre = CelluleExtraComptable(CodeStatRegroupement("65C12"), 0, KELDateHeure::Mois(DateRevision()), present);
      const bool marque = !present || autre != Currency();
      const Currency q = marque ? Valeur("BEN_TAUX1") : Currency();
      EcrireTexte(Cle("AIS_DATE_ACOMPTE_", n), d);
      // The exercise the instalment belongs to.
      TDateTime e = FinExercice();
      // If the next exercise's first instalment falls due later than this one, this one belongs to
      // the current exercise; otherwise it belongs to the next. The end date e follows the same
      // choice because the reduced-rate ceiling depends on it.
      if (DateEcheance(1, DebutExerciceNPlus(1)) > echeance) {
        EcrireTexte(Cle("AIS_DATE_DEB_", n), TexteDate(DebutExercice()));
        EcrireTexte(Cle("AIS_DATE_FIN_", n), TexteDate(FinExercice()));
      } else {
        e = FinExerciceNPlus(1);
        EcrireTexte(Cle("AIS_DATE_DEB_", n), TexteDate(DebutExerciceNPlus(1)));
        EcrireTexte(Cle("AIS_DATE_FIN_", n), TexteDate(e));
      }
      double r12 = r.EnDouble();
      if (m != 12 && m > 0) {
        // Computed before the loop, which overwrites r with whole euros; r12 keeps the fraction
        // for the test further down. A base of 30,000 over 9 months becomes 40,000.
        r12 = r.EnDouble() / m * 12;
        for (Currency* x : {&r, &p, &h, &c, &v}) *x = Euros(x->EnDouble() / m * 12);
      }
      const TBaremeCalculIS bareme = ObtenirBaremeAcompte(CodeAcompte, CodeMillesime);
      // The total is taken before r is raised or capped, so whatever leaves the reduced-rate base
      // remains available to the other rates in RepartirBeneficeTaux.
      const Currency tot = r + p + h;
      const Currency plafond = Currency::DepuisEntier(PlafondTauxReduit(true, e));
      // With a ceiling of 42,500, a reduced-rate base that reached 38,120 is extended as far as
      // the profit allows. With r = 38,120, a total of 98,120 gives 42,500 and a total of 40,000
      // gives 40,000. Subtracting 1e-9 stops floating-point noise from pushing the value up to the
      // next euro.
      if (plafond == Currency::DepuisEntier(42500) && r < plafond && std::ceil(r12 - 1e-9) >= 38120 && tot > r)
        r = tot <= plafond ? tot : plafond;
      if (r > plafond) r = plafond;
      const TRepartitionIS part = RepartirBeneficeTaux(bareme, 0, q, r, tot);
      // A negative share is stored as 0, so it cannot reduce the instalment.
      const Currency h2 = part.BaseTauxPlein < Currency() ? Currency() : part.BaseTauxPlein;
      const Currency p2 = part.BaseTauxNormalReduit < Currency() ? Currency() : part.BaseTauxNormalReduit;
      // The bases are stored whole and the rates divided by four, so base × rate is directly one
      // instalment: 25 % is written as 6.25.
      const auto quart = [](double T) { return FloatToStr(T / 4); };
      EcrireValeur(Cle("AIS_BASE_1_", n), h2);
      EcrireValeurTexte(Cle("AIS_TAUX_1_", n), quart(part.TauxPlein));
      EcrireValeur(Cle("AIS_BASE_2_", n), r);
      EcrireValeurTexte(Cle("AIS_TAUX_2_", n), quart(t2));
      EcrireValeur(Cle("AIS_BASE_4_", n), p2);
      EcrireValeurTexte(Cle("AIS_TAUX_4_", n), quart(part.TauxNormalReduit));
      if (marque) {
        EcrireValeur(Cle("AIS_BASE_3_", n), q);
        EcrireValeurTexte(Cle("AIS_TAUX_3_", n), FloatToStr(2.5));
      } else {
        EcrireValeurTexte(Cle("AIS_TAUX_3_", n), quart(tv));
      }
      EcrireValeur(Cle("AIS_CONTRIB_BASE_", n), c);
      EcrireValeurTexte(Cle("AIS_CONTRIB_TAUX_", n), quart(tc));
      EcrireTexte(Cle("AIS_DATE_SIGNATURE_", n), TexteDate(std::floor(Now())));
      // The second instalment of either year corrects the first. AIS_REGUL_ is a quarter of the
      // tax on the new bases, less the first instalment's bases at the rates just stored for this
      // one, which is why it comes after those writes. 7,500 against 6,000 gives 1,500; a lower
      // new tax gives a negative figure.
      if (n == 2 || n == 6) {
        const int32_t premier = n - 1;
        double a1 = 0;
        for (int32_t k = 1; k <= 4; ++k)
          a1 += Centimes(LireValeurTableIS(Format("AIS_BASE_%d_%d", k, premier)) * LireValeurTableIS(Format("AIS_TAUX_%d_%d", k, n)) / 100)
                    .EnDouble();
        const double q4 = (Centimes(h2.EnDouble() * part.TauxPlein / 100).EnDouble() +
                           Centimes(p2.EnDouble() * part.TauxNormalReduit / 100).EnDouble() +
                           Centimes(r.EnDouble() * t2 / 100).EnDouble() + Centimes(v.EnDouble() * tv / 100).EnDouble()) /
                          4;
        EcrireValeur(Cle("AIS_REGUL_", n), Euros(q4) - Euros(a1));
      }
    }
  }
  if (resultat) {
    // The preview callback, when one is set, takes the place of the direct calculation of the
    // cells.
    if (AvecPrevisualisation && Apercu)
      Apercu(CodeMillesime, CodeAcompte, Generer);
    else
      CalculerCellules(n);
  }
  // This runs even after the user has declined to regenerate, and then reflects the keys as
  // already stored. It must follow the calculation because it reads AIS_TOTAL_.
  MettreAJourLigneModuleDecla(n, KELDateHeure::Annee(echeance), KELDateHeure::Mois(echeance));
  return resultat;
}

void TGenerationAcompteIS::CreerClesPages(int32_t n) {
  for (const std::string& page : PagesAcompteIS(FMillesimeLiasse)) {
    const std::string fichier = KELFichier::TrouverSansCasse(page);
    // A page missing from the year's folder is skipped without a message, and its keys are then
    // not created.
    if (!KELFichier::Existe(fichier)) continue;
    TStringList codes;
    ListerRubriquesEtat(fichier, codes, false);
    for (const std::string& c : codes) {
      // The layouts carry "#" where the instalment number goes: "...;AIS_BASE_1_#" gives
      // AIS_BASE_1_3 for n = 3.
      const std::string cle = Remplacer(CleDeChamp(c), std::to_string(n));
      if (!Trim(cle).empty()) Ajouter(cle);
    }
  }
}

void TGenerationAcompteIS::CalculerCellules(int32_t n) {
  const std::string suffixe = "_" + std::to_string(n);
  // The instalment's AIS rows: a value, or none when the row's value is empty.
  struct TValeur {
    double Valeur = 0;
    // Separates a stored 0 from an empty value: only an empty one may later be filled by a REPORT
    // cell.
    bool Renseignee = false;
  };
  std::map<std::string, TValeur> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        kRevision, "SELECT IB_CODE, IB_VALEUR FROM IS_BDX WHERE IB_CODE LIKE 'AIS%' ORDER BY IB_CODE", false);
    q->Open();
    for (; !q->Eof(); q->Next()) {
      const std::string c = q->FieldByName("IB_CODE").AsString();
      // The underscore is part of the suffix, so "_2" does not pick up a key ending in "_12".
      if (c.size() <= suffixe.size() || c.compare(c.size() - suffixe.size(), suffixe.size(), suffixe) != 0) continue;
      TValeur v;
      const TField& f = q->FieldByName("IB_VALEUR");
      if (!f.IsNull() && !Trim(f.AsString()).empty()) v = {LireValeurTableIS(c), true};
      lignes[c] = v;
    }
  }
  // The computed cells of the form year's 2571 layouts, each code once.
  std::vector<std::pair<std::string, std::string>> cellules;
  // Maps a code to its position in cellules, which keeps the layout order. The first definition of
  // a code wins and later ones are ignored.
  std::map<std::string, size_t> index;
  const std::filesystem::path dossier = KELFichier::TrouverSansCasse(ParametrageCommun().RepEtat + "/" + std::to_string(FMillesimeLiasse));
  std::error_code ec;
  std::vector<std::string> fichiers;
  // With the error code, a missing year folder gives false instead of an exception; the list stays
  // empty and no cell is computed.
  if (std::filesystem::is_directory(dossier, ec))
    for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) {
      std::string nom = e.path().filename().string();
      // The unsigned char parameter matters, since tolower is undefined for the negative values
      // that accented characters can take in a plain char.
      std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (e.is_regular_file() && nom.rfind("2571", 0) == 0 && nom.size() >= 4 && nom.compare(nom.size() - 4, 4, ".vre") == 0)
        fichiers.push_back(e.path().string());
    }
  // Directory order is unspecified. As the first definition of a code wins, sorting makes the
  // choice the same on every run.
  std::sort(fichiers.begin(), fichiers.end());
  for (const std::string& f : fichiers) {
    TFeuilleLue feuille(f);
    for (int i = 1; i <= feuille.composants.NbComposants(); ++i)
      if (auto* c = dynamic_cast<TCCalcul*>(feuille.composants.LComposant(i)); c && !c->Code().empty() && !index.count(c->Code())) {
        index[c->Code()] = cellules.size();
        cellules.emplace_back(c->Code(), c->Regle());
      }
  }
  // Evaluation: an operand that is not a number is a merge key (after its ";") or another cell's code.
  std::map<std::string, double> valeurs;
  std::set<std::string> enCours;
  std::function<double(const std::string&)> evaluer = [&](const std::string& Code) -> double {
    if (auto v = valeurs.find(Code); v != valeurs.end()) return v->second;
    const auto i = index.find(Code);
    // A code that is already being evaluated gives 0, so two cells that refer to each other end
    // instead of recursing for ever. An unknown code also gives 0.
    if (i == index.end() || !enCours.insert(Code).second) return 0;
    TEvaluateur e;
    e.SetIgnorerDivParZero(true);
    e.SetFormule(cellules[i->second].second);
    e.SurErreurConversion = [&](const std::string& Operande) -> double {
      std::string t;
      for (char c : Operande)
        if (c != '[' && c != ']') t += c;
      t = Trim(t);
      // A ";" marks a merge key, read from the rows in memory so that values filled by the REPORT
      // pass are seen. Any other operand is taken as a cell and evaluated in turn, whatever its
      // place in the layout.
      if (t.find(';') != std::string::npos) {
        const auto l = lignes.find(Remplacer(CleDeChamp(t), std::to_string(n)));
        return l == lignes.end() ? 0 : l->second.Valeur;
      }
      return evaluer(t);
    };
    const double v = e.Calculer();
    enCours.erase(Code);
    valeurs[Code] = v;
    return v;
  };
  const auto cleCellule = [&](const std::string& Code) {
    // A plain cell is stored under its own code. A REPORT cell is stored under the key it names:
    // "REPORT=...;KEY_#" gives KEY_3 for n = 3.
    if (Code.find("REPORT=") == std::string::npos) return Code;
    std::string c = Code;
    c.erase(c.find("REPORT="), 7);
    return Remplacer(CleDeChamp(c), std::to_string(n));
  };
  // REPORT cells go first: their results fill the empty rows in memory, and the second pass
  // evaluates the remaining formulas with them. A row that already had a value keeps it for the
  // formulas.
  for (int passe = 0; passe < 2; ++passe)
    for (const auto& [code, regle] : cellules) {
      if ((code.find("REPORT=") != std::string::npos) != (passe == 0)) continue;
      const double v = evaluer(code);
      if (passe == 0)
        if (auto l = lignes.find(cleCellule(code)); l != lignes.end() && !l->second.Renseignee) l->second = {v, true};
    }
  for (const auto& [code, regle] : cellules) {
    const std::string cle = cleCellule(code);
    if (Trim(cle).empty()) continue;
    const Currency v = Euros(valeurs[code]);
    // An unchanged value is not written again, but a missing key is still created, even for 0.
    if (Existe(cle) && Currency::DepuisDouble(LireValeurTableIS(cle)) == v) continue;
    EcrireValeur(cle, v);
  }
}

Currency TGenerationAcompteIS::RecupererMontantISBrut() const { return Valeur("IS_BRUT"); }
Currency TGenerationAcompteIS::RecupererMontantDernierResultatFiscal() const {
  return Valeur("BEN_TAUX2") + Valeur("BEN_TAUX4");
}
TDateTime TGenerationAcompteIS::RecupererDateDernierSolde() const {
  TDateTime d = 0;
  return DateValide(LireTexteIS_BDX("DATE_RENVOIT"), d) ? d : 0;
}
// The answer comes from the base and not from the rate: a dossier with a rate but no reduced-rate
// base gives false.
bool TGenerationAcompteIS::RecupererTauxReduit() const { return Existe("BEN_TAUX2") && LireValeurTableIS("BEN_TAUX2") != 0; }

Currency TGenerationAcompteIS::RecupererCA(bool EstCAN) const {
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // Dropping the table first ensures that figures of an earlier run cannot be read if this one
  // produces nothing.
  KELBdd::DetruireTableTemp(temp, "TMP_MODULE_DECLARATIF");
  TPeriodes p{};
  // EstCAN selects the current exercise up to the revision date, or to its end when there is none.
  // Otherwise the whole previous exercise is used, and without one the result is 0.
  if (EstCAN)
    p[0] = {DebutExercice(), DateRevision() == 0 ? FinExercice() : DateRevision()};
  else
    p[0] = {DebutExerciceNMoins(1), FinExerciceNMoins(1)};
  if (p[0].Deb == 0 || p[0].Fin == 0) return Currency();
  {
    // The inner block destroys the generator before the temporary base is refreshed and read.
    TGenerationES g;
    g.FNomTable = "TMP_MODULE_DECLARATIF";
    g.FListeRegroup.push_back("CA");
    g.SetPeriodes(p);
    g.FMillesime = NumeroMillesimeCerfaIS();
    g.Executer();
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  if (!KELBdd::ExisteTable(temp, "TMP_MODULE_DECLARATIF")) return Currency();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(temp, "SELECT N FROM TMP_MODULE_DECLARATIF WHERE REG_CODE = 'CA'");
  return q->Eof() || q->FieldByName("N").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("N").AsFloat());
}

void TGenerationAcompteIS::MettreAJourLigneModuleDecla(int32_t n, int32_t Annee, int32_t Mois, bool EstCAN) {
  const Currency apres0 = Valeur(Cle("AIS_TOTAL_", n));
  Currency imputations;
  bool saisi = false;
  for (const char* p : {"AIS_REPORT_", "AIS_CORSE_", "AIS_RECHERCHE_", "AIS_EXCE_IMP_ACPT_N1_", "AIS_CRC_", "AIS_COMNC_",
                        "AIS_MECENAT_", "AIS_CICE_", "AIS_LOG_", "AIS_MOBIL_"})
    if (Existe(Cle(p, n))) {
      // What counts is that the key exists, not its value: an instalment with every deduction at 0
      // is still treated as entered.
      saisi = true;
      imputations += Valeur(Cle(p, n));
    }
  saisi = saisi || Existe(Cle("AIS_PAYER_", n)) || Existe(Cle("AIS_REGUL_", n));
  const Currency payer = Valeur(Cle("AIS_PAYER_", n));
  Currency du = Valeur(Cle("AIS_REGUL_", n));
  for (int32_t k = 1; k <= 4; ++k) {
    const double b = LireValeurTableIS(Format("AIS_BASE_%d_%d", k, n)), t = LireValeurTableIS(Format("AIS_TAUX_%d_%d", k, n));
    // Each line is rounded to whole euros on its own before being added to the adjustment. A base
    // of 40,000 at 6.25 gives 2,500, and with an adjustment of 1,500 the amount due is 4,000.
    if (b != 0 && t != 0) du += Euros(b * t / 100);
  }
  Currency aPayer, apres = apres0;
  if (!saisi) {
    apres = Currency();
  } else {
    const Currency b = du - imputations;
    if (payer == Currency())
      aPayer = b;
    else if (payer < b)
      aPayer = payer;
  }
  const std::string cab = CodeCabinetEnCours(), dos = CodeDossierEnCours();
  // InitialiserModuleDecla builds the same text for LstACompteIS, so the order of the parts and
  // the ";" must stay identical in both places.
  const std::string cle = cab + ";" + dos + ";" + std::to_string(Annee) + ";" + std::to_string(Mois);
  const std::string ou = " WHERE CAB_CODE = " + Jet().Texte(cab) + " AND DOS_CODE = " + Jet().Texte(dos) +
                         " AND MD_AIS_ANNEE = " + std::to_string(Annee) + " AND MD_AIS_MOIS = " + std::to_string(Mois);
  const bool existe = KELBdd::CompterNbEnregRequete(kFirme, "SELECT CAB_CODE FROM MODULE_DECLARATIF_ACOMPTE_IS" + ou) > 0;
  // A row that exists and was recorded by InitialiserModuleDecla is left as it is. Leaving here
  // also avoids the turnover generation started by RecupererCA below.
  if (existe && LstACompteIS.count(cle)) return;
  const auto m = [](Currency C) { return Jet().Reel(C.EnDouble()); };
  const TDateTime solde = RecupererDateDernierSolde();
  const std::string communs =
      "MD_AIS_GENERE = " + Jet().Booleen(FListeErreur.empty()) + ", MD_AIS_CAHT_NM1 = " + m(RecupererCA(EstCAN)) +
      ", MD_AIS_BENEFICE_NM1 = " + m(RecupererMontantDernierResultatFiscal()) +
      ", MD_AIS_MT_IS_NM1 = " + m(RecupererMontantISBrut()) +
      ", MD_AIS_DATE_NM1 = " + (solde == 0 ? std::string("NULL") : Jet().LaDate(solde)) +
      ", MD_AIS_TAUX_REDUIT_NM1 = " + Jet().Booleen(RecupererTauxReduit()) + ", MD_AIS_INIT = " + Jet().Booleen(true);
  // Only the identifying columns are inserted; the update that follows fills in the rest for new
  // and existing rows alike.
  if (!existe)
    KELBdd::ExecuterSQL(kFirme, "INSERT INTO MODULE_DECLARATIF_ACOMPTE_IS (CAB_CODE, DOS_CODE, MD_AIS_ANNEE, MD_AIS_MOIS) VALUES (" +
                                    Jet().Texte(cab) + ", " + Jet().Texte(dos) + ", " + std::to_string(Annee) + ", " +
                                    std::to_string(Mois) + ")");
  KELBdd::ExecuterSQL(kFirme, "UPDATE MODULE_DECLARATIF_ACOMPTE_IS SET MD_AIS_MT_IS_DU = " + m(du) + ", MD_AIS_IMPUTATIONS = " +
                                  m(imputations) + ", MD_AIS_MT_IS_APAYER = " + m(aPayer) + ", MD_AIS_MT_APRES_IMPUTATION = " +
                                  m(apres) + ", MD_AIS_MT_PRELEVEMENT = '', " + communs + ou);
}

void TGenerationAcompteIS::InitialiserModuleDecla(const std::string& CodeDossier) {
  // Without a statement there are no reference figures, so no row is prepared. CodeDossier has to
  // be the current dossier, because MettreAJourLigneModuleDecla works on CodeDossierEnCours.
  if (!ReleveISExiste()) return;
  const std::string cab = CodeCabinetEnCours();
  for (int32_t i = 1; i <= 8; ++i) {
    const TDateTime d = DateEcheance(i);
    const int32_t a = KELDateHeure::Annee(d), m = KELDateHeure::Mois(d);
    const std::string ou = " WHERE CAB_CODE = " + Jet().Texte(cab) + " AND DOS_CODE = " + Jet().Texte(CodeDossier) +
                           " AND MD_AIS_ANNEE = " + std::to_string(a) + " AND MD_AIS_MOIS = " + std::to_string(m);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kFirme, "SELECT MD_AIS_INIT FROM MODULE_DECLARATIF_ACOMPTE_IS" + ou, false);
    q->Open();
    if (!q->Eof()) {
      const bool initialise = !q->FieldByName("MD_AIS_INIT").IsNull() && q->FieldByName("MD_AIS_INIT").AsBoolean();
      // The query is released before the call below, which reads and writes the same table.
      q.reset();
      if (!initialise) MettreAJourLigneModuleDecla(i, a, m);
      // The key is recorded after the update on purpose: recorded earlier, it would make
      // MettreAJourLigneModuleDecla return without writing.
      LstACompteIS.insert(cab + ";" + CodeDossier + ";" + std::to_string(a) + ";" + std::to_string(m));
    } else {
      q.reset();
      MettreAJourLigneModuleDecla(i, a, m);
    }
  }
}

void TGenerationAcompteIS::GenererLigne2572ModuleDecla() {
  for (int32_t i = 1; i <= 4; ++i) {
    // Due dates are counted from the start of the next exercise, and the final argument makes the
    // turnover that of the current exercise instead of the previous one.
    const TDateTime d = DateEcheance(i, DebutExerciceNPlus(1));
    MettreAJourLigneModuleDecla(i, KELDateHeure::Annee(d), KELDateHeure::Mois(d), true);
  }
}

}  // namespace kel
