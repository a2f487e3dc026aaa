// The multi-currency general ledger and its recapitulation (see GrandLivreMultiDevise.h).
#include "accounting/ledgers/GrandLivreMultiDevise.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "accounting/ledgers/BandesEdition.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "accounting/ledgers/SelectionGrandLivre.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/U_KELLangue.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"

namespace kel {

namespace {

// Builds two landscape reports on the multi-currency entry lines: a detailed ledger by category,
// account and currency, and a recapitulation by account class and currency. Both take their rows
// through FiltreGLMultiDevise with the same parameters, and the start date decides whether the
// current or the archive tables are read. In each, AfficherFeuille prepares the data before
// printing: the ledger opens its query there, the recap fills the temporary table TMP_RECAP_MD,
// which its report reads when a print starts. ConstruireRapport runs once per object and wires
// callbacks that read the current row and add to totals held in TRapport, so the sort order of the
// rows must match the order of the groups.
std::string LitMD(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
// A field absent from the result and a null field both read as empty text; the numeric and boolean
// readers below apply the same rule with 0 and false, so callers never test for null.
std::string TexteMD(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}
double NombreMD(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}
// The amount passes through a double before it becomes a Currency; sums are then made in Currency,
// not in floating point.
Currency MontantMD(TKELQuery& Q, const char* Nom) { return Currency::DepuisDouble(NombreMD(Q, Nom)); }
bool BooleenMD(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f != nullptr && !f->IsNull() && f->AsBoolean();
}
// Blank for a zero amount: used in the ledger's debit and credit columns, where a line normally
// fills one side. Balances go through MontantTjrsMD, which prints the zero.
std::string MontantOuVideMD(Currency V) { return V == Currency() ? std::string() : KELFormater::Nombre(V, ktcMonnetaire); }
std::string MontantTjrsMD(Currency V) { return KELFormater::Nombre(V, ktcMonnetaire); }
// Turns a date text into the number the filter compares with, year, month and day side by side: 15
// March 2024 gives (2024 * 100 + 3) * 100 + 15 = 20240315. Text that is not a date gives 0, which
// as an end bound lets no real date through.
int32_t DateNombreMD(const std::string& Texte) {
  TDateTime d = 0;
  if (!TryStrToDate(Texte, d)) return 0;
  int a, m, j;
  DecodeDate(d, a, m, j);
  return (a * 100 + m) * 100 + j;
}
std::string MotCategorieMD(const std::string& Categ) {
  return Categ == "C" ? "Clients" : Categ == "F" ? "Fournisseurs" : Categ == "G" ? "Généraux" : "";
}

// Both reports look their texts up in the ledger's translation context, so a wording they share
// has one entry.
std::string TraduireMD(const std::string& Texte, uint8_t Langue) {
  return KELLangue::Traduire(TEditionGrandLivreMultiDevise::ContexteTraduction, Texte, Langue);
}

// The provisional mark of both prints.
bool ProvisoireMD(const std::string& DateFin) {
  // The end date must lie strictly after both the definitive edition date and the start of the
  // exercise. An end equal to the definitive date bears no mark, nor does a date that cannot be
  // read.
  TDateTime fin = 0;
  return TryStrToDate(DateFin, fin) && fin > DateEditionDefinitive() && fin > DebutExercice();
}

// True when the period starts strictly before the current exercise. The start date alone decides
// and one set of tables is read per run, so the ledger and the recap must both ask here to agree
// on the source.
bool ArchivesMD(const std::string& DateDeb) {
  TDateTime deb = 0;
  return TryStrToDate(DateDeb, deb) && deb < DebutExercice();
}

// The landscape page header of the ledger and of its recap: the dossier's line, the title (centred, bold, 11
// points), the period and the provisional mark, the column titles in bold at 20 mm (right-aligned where ADroite).
// Before each page, in the print's language: Titre(), the period "Du <start><EntreDates>au <end>" and the mark
// while the period's end is not closed.
void EnteteMD(TQuickRep& Rapport, const TParametresGLMultiDevise& Parametres, const std::vector<const char*>& Colonnes, const double* X,
              const double* L, const std::function<bool(size_t)>& ADroite, std::function<std::string()> Titre, const char* EntreDates) {
  // The labels are created empty and filled by BeforePrint below. Only the column titles are fixed
  // here, once, so they do not follow the language.
  TQRCustomBand& e = Rapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  e.Height = 26;
  TQRLabel& dossier = EtiquetteEdition(e, "QRLabelDossier", 0, 0, 150);
  TQRLabel& titre = EtiquetteEdition(e, "QRLabelTitre", 0, 5, 277, "", taCentre, 11);
  titre.Font.Style = fsGras, titre.Height = 6;
  TQRLabel& periode = EtiquetteEdition(e, "QRLabelPeriode", 80, 12, 117, "", taCentre);
  TQRLabel& provisoire = EtiquetteEdition(e, "QRLabelProvisoire", 0, 12, 60);
  for (size_t i = 0; i < Colonnes.size(); ++i)
    EtiquetteEdition(e, Format("QRLabelColonne%d", static_cast<int>(i)), X[i], 20, L[i], Colonnes[i], ADroite(i) ? taDroite : taGauche)
        .Font.Style = fsGras;
  // Parametres and the labels are held by reference: each page shows the values of the moment, and
  // the owner of Parametres must outlive the report. Titre is moved in and EntreDates copied as a
  // pointer, which suits the string literals the callers pass.
  e.BeforePrint = [&, Titre = std::move(Titre), EntreDates](TQRCustomBand&, bool&) {
    const uint8_t lg = Parametres.Langue;
    dossier.Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
    titre.Caption = Titre();
    periode.Caption = TraduireMD("Du", lg) + " " + Parametres.DateDeb + EntreDates + TraduireMD("au", lg) + " " + Parametres.DateFin;
    provisoire.Caption = ProvisoireMD(Parametres.DateFin) ? TraduireMD("Edition provisoire", lg) : std::string();
  };
}

}  // namespace

// Label of a currency code. "E" is answered without a query, an empty code gives an empty label,
// and a code not found in PARITES gives an empty label too, so callers print the code beside it.
std::string LibelleDeviseGLMultiDevise(const std::string& Code) {
  if (Code == "E") return LibelleMonnaie('E');
  if (Code.empty()) return std::string();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_COMMUN", "SELECT PARITES_LIB FROM PARITES WHERE PARITES_CODE = " + LitMD(Code));
  return q->IsEmpty() ? std::string() : TexteMD(*q, "PARITES_LIB");
}

// Writes a rate with five decimals and grouped thousands, using the separators of the format
// settings. With a space and a comma, 1234.5 becomes "1234,50000", then "1 234,50000".
std::string TauxGLMultiDevise(double Taux) {
  const std::string fixe = FloatToStrFixe(Taux, 5);
  const char sep = FormatSettings().DecimalSeparator, milliers = FormatSettings().ThousandSeparator;
  size_t virgule = fixe.find(sep);
  // Without a decimal separator the whole text is the integer part, and the substr at the end then
  // adds nothing.
  if (virgule == std::string::npos) virgule = fixe.size();
  std::string entier = fixe.substr(0, virgule);
  // The sign is set aside before grouping; counted as a digit, it would turn -123 into "- 123".
  const std::string signe = !entier.empty() && entier[0] == '-' ? "-" : "";
  if (!signe.empty()) entier.erase(0, 1);
  std::string groupes;
  for (size_t i = 0; i < entier.size(); ++i) {
    // A separator goes before a digit when the number of digits left, that one included, is a
    // multiple of three: for "1234" at i = 1, 4 - 1 = 3. The test on i keeps "123" from starting
    // with one, and a null separator turns grouping off.
    if (i > 0 && (entier.size() - i) % 3 == 0 && milliers != '\0') groupes += milliers;
    groupes += entier[i];
  }
  return signe + groupes + fixe.substr(virgule);
}

// The WHERE condition shared by the ledger and the recap, without the keyword. Since both use it
// with the same joins, the recap adds up the very lines the ledger prints; a condition added to
// one query alone would make their totals differ.
std::string FiltreGLMultiDevise(const TParametresGLMultiDevise& P, bool Archives) {
  const std::string l = Archives ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", e = Archives ? "HISTO_ECRITURE" : "ECRITURE";
  // Prefixes of the qualified columns: L + "JOUR" gives LIGNE_ECRITURE.LE_JOUR, or
  // HISTO_LIGNE_ECRITURE.HLE_JOUR in the archives. CPT_CODE, JNL_CODE and ECR_REF are written out
  // because they do not follow this pattern.
  const std::string L = l + "." + (Archives ? "HLE_" : "LE_"), E = e + "." + (Archives ? "HE_" : "ECR_");
  auto plage = [&](const std::string& Deb, const std::string& Fin) {
    return "((" + l + ".CPT_CODE >= " + LitMD(Deb) + ") AND (" + l + ".CPT_CODE <= " + LitMD(Fin) + "))";
  };
  // A category not edited has two empty bounds: its range takes no account.
  std::string sql = "(" + plage(P.CptClientDeb, P.CptClientFin) + " OR " + plage(P.CptFournisseurDeb, P.CptFournisseurFin) + " OR " +
                    plage(P.CptGenerauxDeb, P.CptGenerauxFin) + ")";
  // The entry carries the year and month, the line carries the day; the expression joins them into
  // the same number as DateNombreMD, so both bounds are inclusive integer comparisons.
  const std::string date = "((" + E + "ANNEE * 100 + " + E + "MOIS) * 100 + " + L + "JOUR)";
  sql += Format(" AND (%s >= %d) AND (%s <= %d)", date, DateNombreMD(P.DateDeb), date, DateNombreMD(P.DateFin));
  // An unlettered line may hold null or an empty string, and an equality test alone misses the
  // null.
  const std::string vide = "((" + L + "LET IS NULL) OR (" + L + "LET = \"\"))";
  // The first two choices widen the unlettered lines with those flagged LETP1 or LET_PARTIEL.
  // dsNon narrows them by refusing LETP1 as well, and dsNNplus1 adds no condition, so lettered
  // lines are printed too.
  switch (P.ChoixLettrage) {
    case dsNonLetSaufACheval: sql += " AND (" + vide + " OR (" + L + "LETP1 = TRUE))"; break;
    case dsSaufPartiel: sql += " AND (" + vide + " OR (" + L + "LET_PARTIEL = TRUE))"; break;
    case dsNon: sql += " AND " + vide + " AND ((" + L + "LETP1 IS NULL) OR (" + L + "LETP1 = FALSE))"; break;
    case dsNNplus1: break;
  }
  // An empty currency means all of them; the group header, the titles and the recap's grand total
  // test the same emptiness.
  if (!P.Devise.empty()) sql += " AND (" + E + "MON = " + LitMD(P.Devise) + ")";
  if (!Archives) {
    TDateTime deb = 0;
    // True when the period starts on the day after the exercise ends: for an exercise closing on
    // 31/12/2024, a start on 01/01/2025. Entries with the reference SIMU_REP are then kept and are
    // left out for any other start. The null test is needed because in SQL a null reference
    // compared with <> is not true, which would drop ordinary entries.
    const bool lendemain = TryStrToDate(P.DateDeb, deb) && deb == FinExercice() + 1;
    if (!lendemain) sql += " AND ((" + e + ".ECR_REF IS NULL) OR (" + e + ".ECR_REF <> \"SIMU_REP\"))";
  }
  return sql;
}

// Copies the choices of the selection window into the parameters of a run. Each field set here is
// overwritten, so nothing of it survives from an earlier run.
void TransmettreParametresGLMultiDevise(const TChoixSelectionGL& Choix, int32_t ItemLettrage, const std::string& ItemDevise,
                                        TParametresGLMultiDevise& P) {
  // An unticked category gets two empty bounds whatever its fields still contain, which is how
  // FiltreGLMultiDevise expects a category to be left out.
  auto categorie = [](const TCategorieSelectionGL& C, std::string& Deb, std::string& Fin) {
    Deb = C.Cochee ? C.Deb : std::string();
    Fin = C.Cochee ? C.Fin : std::string();
  };
  categorie(Choix.Clients, P.CptClientDeb, P.CptClientFin);
  categorie(Choix.Fournisseurs, P.CptFournisseurDeb, P.CptFournisseurFin);
  categorie(Choix.Generaux, P.CptGenerauxDeb, P.CptGenerauxFin);
  P.DateDeb = Choix.DateDeb, P.DateFin = Choix.DateFin;
  // The array follows the order of the window's items, not that of the enum: item 1 is dsNNplus1
  // and item 3 dsSaufPartiel. An index outside 0 to 3, such as -1 for no selection, falls back on
  // dsNNplus1, without a lettering filter.
  const TChoixLettrage lettrages[4] = {dsNonLetSaufACheval, dsNNplus1, dsNon, dsSaufPartiel};
  P.ChoixLettrage = ItemLettrage >= 0 && ItemLettrage < 4 ? lettrages[ItemLettrage] : dsNNplus1;
  // Keeps what stands before the first dash, trimmed: "D - Dollar" gives "D". An item without a
  // dash is taken whole, because substr then receives npos as its length.
  P.Devise = ItemDevise == "Toutes" ? std::string() : Trim(ItemDevise.substr(0, ItemDevise.find('-')));
  P.Langue = Choix.Langue;
}

char CategorieCompteGLMultiDevise(const std::string& Compte) {
  // The category the chart gives the account, the one its code implies when it is not in the chart.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CATEG FROM COMPTE WHERE CPT_CODE = " + LitMD(Compte));
  const std::string categ = q->IsEmpty() ? std::string() : Trim(TexteMD(*q, "CPT_CATEG"));
  // A blank category in the chart counts as missing and also falls back on the account code.
  // Callers receive 'C', 'F' or 'G'; any other letter raises EGestion.
  const char c = categ.empty() ? CategorieCompte(Compte) : categ[0];
  if (c != 'C' && c != 'F' && c != 'G') throw EGestion("Catégorie non gérée !");
  return c;
}

// ---- The ledger -----------------------------------------------------------------------------------------------------

struct TEditionGrandLivreMultiDevise::TRapport {
  TQuickRep Rapport;
  // Running totals of the print: the TotMon ones for the current currency, TotCompte for the
  // account, TotCat for the category. Names ending in Orig or Org are in the currency of origin,
  // the others in euro. Account and category have no origin total, as amounts in different
  // currencies cannot be added.
  Currency TotMonDeb, TotMonCre, TotMonDebOrig, TotMonCreOrig, SoldeProgressif, SoldeProgressifOrg, TotCompteDeb, TotCompteCre,
      TotCatDeb, TotCatCre;
  // Keys of the open groups, stored by the headers so that the footers can name their group
  // without reading the current row.
  std::string Categ, Compte, Monnaie;
};

TEditionGrandLivreMultiDevise::TEditionGrandLivreMultiDevise() = default;
TEditionGrandLivreMultiDevise::~TEditionGrandLivreMultiDevise() = default;

// The ledger's query. Each column gets an alias without prefix, so the report reads ANNEE or
// DEB_PIV alike from the current and the archive tables. FArchives must be set beforehand, as
// AfficherFeuille does.
std::string TEditionGrandLivreMultiDevise::Requete() const {
  const bool a = FArchives;
  const std::string l = a ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", e = a ? "HISTO_ECRITURE" : "ECRITURE";
  const std::string L = l + "." + (a ? "HLE_" : "LE_"), E = e + "." + (a ? "HE_" : "ECR_"), cle = a ? "HE_CODE" : "ECR_CODE";
  std::string sql = "SELECT " + E + "ANNEE AS ANNEE, " + E + "MOIS AS MOIS, " + e + ".JNL_CODE AS JNL_CODE, " + E + "MON AS MON, ";
  for (const char* c : {"JOUR", "PIECE", "LIB", "DEB_ORG", "CRE_ORG", "DEB_PIV", "CRE_PIV", "LET", "LETP1", "LET_PARTIEL", "TAUX"})
    sql += L + c + " AS " + c + ", ";
  sql += l + ".CPT_CODE AS CPT_CODE, COMPTE.CPT_CATEG AS CPT_CATEG, COMPTE.CPT_LIB AS CPT_LIB, JOURNAL.JNL_NATURE AS JNL_NATURE";
  // Inner joins: a line whose account is not in COMPTE, or whose journal is not in JOURNAL, is
  // left out. The nested parentheses are the form Jet SQL requires for several joins.
  sql += " FROM ((" + l + " INNER JOIN " + e + " ON " + l + "." + cle + " = " + e + "." + cle + ") INNER JOIN COMPTE ON " + l +
         ".CPT_CODE = COMPTE.CPT_CODE) INNER JOIN JOURNAL ON " + e + ".JNL_CODE = JOURNAL.JNL_CODE";
  sql += " WHERE " + FiltreGLMultiDevise(Parametres, a);
  // The first three keys are those of the groups, from outer to inner. If they changed, a group
  // would break several times and its totals would be split. The date keys give the progressive
  // balance its chronological order within a currency.
  sql += " ORDER BY COMPTE.CPT_CATEG, " + l + ".CPT_CODE, " + E + "MON, " + E + "ANNEE, " + E + "MOIS, " + L + "JOUR, JOURNAL.JNL_NATURE";
  return sql;
}

// Opens the query for the current parameters and hands it to the report. False, after a message,
// when no line matches; the report is then left without a data set and must not be printed.
bool TEditionGrandLivreMultiDevise::AfficherFeuille() {
  // Comes before Requete(), which chooses its tables from this flag.
  FArchives = ArchivesMD(Parametres.DateDeb);
  // Called for its effect: it builds the report on first use, without which FRapport would be null
  // on the next line.
  QuickRep();
  // The report lets go of the old query before the assignment below destroys it.
  FRapport->Rapport.DataSet = nullptr;
  FRequete = KELBdd::CreerRequete("DB_D_COMPTA", Requete());
  if (FRequete->IsEmpty()) {
    KelMessageDlg::Afficher("Grand-livre multidevise : il n'y a aucune donnée à éditer !", mtInformation, mbOKSeul);
    return false;
  }
  FRapport->Rapport.DataSet = FRequete.get();
  const std::string titre = "Edition des grands-livres multidevises ";
  FRapport->Rapport.ReportTitle =
      titre + TraduireMD("Du", Parametres.Langue) + " " + Parametres.DateDeb + "  " + TraduireMD("au", Parametres.Langue) + " " + Parametres.DateFin;
  return true;
}

TQuickRep& TEditionGrandLivreMultiDevise::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

namespace {

// The columns of the ledger, landscape: date, piece, journal, label, origin debit, credit, balance, currency,
// rate, euro debit, lettering, euro credit, euro balance.
constexpr double XGL[13] = {0, 15, 33, 42, 100, 122, 144, 167, 173, 190, 212, 224, 246};
// Widths in millimetres, matching XGL index for index. Each column ends 1 mm before the next
// starts (0 + 14, then 15) and the last ends at 246 + 31 = 277, the width given to the title and
// the page footer. A wider column means shifting those after it.
constexpr double LGL[13] = {14, 17, 8, 57, 21, 21, 22, 5, 16, 21, 11, 21, 31};

}  // namespace

void TEditionGrandLivreMultiDevise::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepGrandLivreMultiDevise", "", TQROrientation::poLandscape);
  TQuickRep& r = s.Rapport;
  // Starts each print from zero, since the same report object can be previewed and then printed.
  r.BeforePrint = [&s](TQuickRep&) {
    s.TotMonDeb = s.TotMonCre = s.TotMonDebOrig = s.TotMonCreOrig = s.SoldeProgressif = s.SoldeProgressifOrg = Currency();
    s.TotCompteDeb = s.TotCompteCre = s.TotCatDeb = s.TotCatCre = Currency();
  };
  // Fetches the query at each call instead of holding it, because AfficherFeuille replaces
  // FRequete while the report and its callbacks stay.
  auto q = [this]() -> TKELQuery& { return *FRequete; };

  EnteteMD(
      r, Parametres,
      {"Date", "Pièce", "Jnl", "Libellé", "Débit origine", "Crédit origine", "Solde origine", "Devise", "Taux", "Débit euro", "Lettr.",
       "Crédit euro", "Solde euro"},
      XGL, LGL, [](size_t i) { return i >= 4 && i != 7 && i != 10; },
      [q, this] {
        const uint8_t lg = Parametres.Langue;
        // The category word is joined to the title before translation, so the whole phrase is what
        // gets looked up, one per category.
        const std::string mot = MotCategorieMD(TexteMD(q(), "CPT_CATEG"));
        return Parametres.Devise.empty()
                   ? TraduireMD("Edition des grands-livres multidevises " + mot, lg)
                   : TraduireMD("Grands-livres multidevises " + mot, lg) + " (" + LibelleDeviseGLMultiDevise(Parametres.Devise) + ")";
      },
      "  ");

  auto& categ = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCategorie");
  categ.Height = 0.1;
  // Each category starts on a new page, since the page title names it.
  categ.ForceNewPage = true;
  categ.Expression = [q] { return TexteMD(q(), "CPT_CATEG"); };
  categ.BeforePrint = [&s, q](TQRCustomBand&, bool&) {
    s.TotCatDeb = s.TotCatCre = Currency();
    s.Categ = TexteMD(q(), "CPT_CATEG");
  };
  auto& compte = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupCompte");
  compte.Height = 5;
  TQRLabel& compteTexte = EtiquetteEdition(compte, "QRLabelCompte", 0, 0.5, 200);
  compteTexte.Font.Style = fsGras;
  compte.Expression = [q] { return TexteMD(q(), "CPT_CODE"); };
  compte.BeforePrint = [&, q](TQRCustomBand&, bool&) {
    // The progressive balances restart with the account, and again with each currency below: the
    // origin balance would mean nothing across two currencies.
    s.TotCompteDeb = s.TotCompteCre = s.SoldeProgressif = s.SoldeProgressifOrg = Currency();
    s.Compte = Trim(TexteMD(q(), "CPT_CODE"));
    compteTexte.Caption = "Compte n° " + s.Compte + " " + TexteMD(q(), "CPT_LIB");
  };
  auto& monnaie = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupMonnaie");
  TQRLabel& monnaieTexte = EtiquetteEdition(monnaie, "QRLabelMonnaie", 15, 0.5, 150);
  monnaie.Expression = [q] { return TexteMD(q(), "MON"); };
  // Resets the totals and both balances of the currency and sizes the band at each call, so a
  // change of Parametres.Devise between two runs takes effect without rebuilding the report.
  monnaie.BeforePrint = [&, q, this](TQRCustomBand& Bande, bool&) {
    s.TotMonDeb = s.TotMonCre = s.TotMonDebOrig = s.TotMonCreOrig = s.SoldeProgressif = s.SoldeProgressifOrg = Currency();
    s.Monnaie = TexteMD(q(), "MON");
    // One currency edited: its header is not shown, its footer still is.
    Bande.Height = Parametres.Devise.empty() ? 4.8 : 0;
    monnaieTexte.Enabled = Parametres.Devise.empty();
    monnaieTexte.Caption = s.Monnaie.empty() ? std::string() : s.Monnaie + " - " + LibelleDeviseGLMultiDevise(s.Monnaie);
  };

  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  std::vector<TQRLabel*> c;
  // One label per column, in the order of the array v filled before each line; the two loops and
  // XGL share the same index.
  for (int i = 0; i < 13; ++i)
    c.push_back(&EtiquetteEdition(d, Format("QRLabelDetail%d", i), XGL[i], 0.2, LGL[i], "", i >= 4 && i != 7 && i != 10 ? taDroite : taGauche));
  // The vector of pointers is copied into the callback because the local one ends with
  // ConstruireRapport; the labels themselves belong to the band.
  d.BeforePrint = [&s, c, q](TQRCustomBand&, bool&) {
    TKELQuery& t = q();
    TDateTime date = 0;
    // A year, month and day that form no date leave the variable at 0, and the column is then
    // printed blank.
    TryEncodeDate(static_cast<int>(NombreMD(t, "ANNEE")), static_cast<int>(NombreMD(t, "MOIS")), static_cast<int>(NombreMD(t, "JOUR")), date);
    const Currency dOrg = MontantMD(t, "DEB_ORG"), cOrg = MontantMD(t, "CRE_ORG"), dPiv = MontantMD(t, "DEB_PIV"), cPiv = MontantMD(t, "CRE_PIV");
    // The line is added before the captions are made, so the balance shown includes it: a debit of
    // 100 then a credit of 30 show 100 and 70.
    s.SoldeProgressifOrg += dOrg - cOrg;
    s.SoldeProgressif += dPiv - cPiv;
    const double taux = NombreMD(t, "TAUX");
    std::string lettre = TexteMD(t, "LET");
    // Marks after the lettering code: "AB" with both flags set prints "AB*p". The marks appear
    // even when the code itself is empty.
    if (BooleenMD(t, "LETP1")) lettre += "*";
    if (BooleenMD(t, "LET_PARTIEL")) lettre += "p";
    const std::string mon = TexteMD(t, "MON");
    const std::string v[13] = {date == 0 ? std::string() : DateToStr(date), TexteMD(t, "PIECE"), TexteMD(t, "JNL_CODE"),
                               RendreInsecable(TexteMD(t, "LIB")), MontantOuVideMD(dOrg), MontantOuVideMD(cOrg),
                               MontantTjrsMD(s.SoldeProgressifOrg), mon.substr(0, 1), taux == 0 ? std::string() : TauxGLMultiDevise(taux),
                               MontantOuVideMD(dPiv), lettre, MontantOuVideMD(cPiv), MontantTjrsMD(s.SoldeProgressif)};
    for (int i = 0; i < 13; ++i) c[i]->Caption = v[i];
    // These feed the currency footer, which passes the euro pair on to the account; the account
    // footer passes it to the category. A line is therefore added once and climbs from footer to
    // footer.
    s.TotMonDebOrig += dOrg, s.TotMonCreOrig += cOrg, s.TotMonDeb += dPiv, s.TotMonCre += cPiv;
  };

  // Footers, inner to outer.
  TQRCustomBand& piedMon = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandGroupFooterMonnaie");
  piedMon.Height = 5;
  // Ties the footer to its group. The footers are created in the order currency, account,
  // category, and each adds to the next level before that level prints.
  monnaie.FooterBand = &piedMon;
  TQRLabel& libMon = EtiquetteEdition(piedMon, "QRLabelTotMonnaie", 15, 0.5, 85);
  std::vector<TQRLabel*> mMon;
  // Column numbers of the detail band, so the totals stand under their columns. The six values
  // below must keep this order.
  for (int i : {4, 5, 6, 9, 11, 12}) mMon.push_back(&EtiquetteEdition(piedMon, Format("QRLabelTotMonnaie%d", i), XGL[i], 0.5, LGL[i], "", taDroite));
  for (TQRLabel* l : mMon) l->Font.Style = fsGras;
  libMon.Font.Style = fsGras;
  piedMon.BeforePrint = [&s, &libMon, mMon](TQRCustomBand&, bool&) {
    // Done here because the next currency header clears the totals. Only the euro pair goes up.
    s.TotCompteDeb += s.TotMonDeb, s.TotCompteCre += s.TotMonCre;
    libMon.Caption = s.Monnaie.empty() ? std::string("Total ") : "Total " + s.Monnaie + " - " + LibelleDeviseGLMultiDevise(s.Monnaie);
    const std::string v[6] = {MontantOuVideMD(s.TotMonDebOrig), MontantOuVideMD(s.TotMonCreOrig), MontantTjrsMD(s.TotMonDebOrig - s.TotMonCreOrig),
                              MontantOuVideMD(s.TotMonDeb), MontantOuVideMD(s.TotMonCre), MontantTjrsMD(s.TotMonDeb - s.TotMonCre)};
    for (int i = 0; i < 6; ++i) mMon[i]->Caption = v[i];
  };
  // A group's total footer in bold: its label, then the euro debit, credit and balance of the totals given; Apres
  // (when given) runs once they are shown.
  const auto piedTotal = [&r](TQRGroup& Groupe, const char* Bande, double Hauteur, const std::string& Prefixe, double Y,
                              std::function<std::string()> Libelle, const Currency& Debit, const Currency& Credit,
                              std::function<void()> Apres) {
    TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, Bande);
    pied.Height = Hauteur;
    Groupe.FooterBand = &pied;
    TQRLabel& lib = EtiquetteEdition(pied, Prefixe, 0, Y, 100);
    std::vector<TQRLabel*> m;
    for (int i : {9, 11, 12}) m.push_back(&EtiquetteEdition(pied, Prefixe + std::to_string(i), XGL[i], Y, LGL[i], "", taDroite));
    for (TQRLabel* l : m) l->Font.Style = fsGras;
    lib.Font.Style = fsGras;
    // Debit and Credit refer to the fields of TRapport, so the footer shows the totals at printing
    // time; copies would stay at their value when the report was built. Libelle and Apres are
    // copied because the arguments end with the call.
    pied.BeforePrint = [&lib, m, Libelle, &Debit, &Credit, Apres](TQRCustomBand&, bool&) {
      lib.Caption = Libelle();
      m[0]->Caption = MontantOuVideMD(Debit), m[1]->Caption = MontantOuVideMD(Credit);
      m[2]->Caption = MontantTjrsMD(Debit - Credit);
      if (Apres) Apres();
    };
  };
  // The account's totals then go to its category's.
  piedTotal(
      compte, "QRBandGroupFooterCompte", 5, "QRLabelTotCompte", 0.5,
      [&s, this] { return TraduireMD("Total du compte", Parametres.Langue) + " " + s.Compte; }, s.TotCompteDeb, s.TotCompteCre,
      [&s] { s.TotCatDeb += s.TotCompteDeb, s.TotCatCre += s.TotCompteCre; });
  piedTotal(
      categ, "QRBandPiedCateg", 6, "QRLabelTotCateg", 1, [&s] { return "Total des comptes " + MotCategorieMD(s.Categ); },
      s.TotCatDeb, s.TotCatCre, nullptr);
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 277, true);
}

// ---- The recapitulation -------------------------------------------------------------------------------------------

struct TRecapGrandLivreMultiDevise::TRapport {
  TQuickRep Rapport;
  // The query on the temporary table, held by the report and reopened at each print.
  std::unique_ptr<TKELQuery> Table;
  // Euro totals of the whole recap and of the current class; origin amounts are shown per currency
  // and never totalled.
  Currency TotDeb, TotCred, TotClassDeb, TotClassCre;
  std::string Classe;
};

TRecapGrandLivreMultiDevise::TRecapGrandLivreMultiDevise() = default;
TRecapGrandLivreMultiDevise::~TRecapGrandLivreMultiDevise() = default;

// Rebuilds TMP_RECAP_MD from the entry lines and sets the report's title. Nothing tells the caller
// that no line matched: the table is then simply empty.
void TRecapGrandLivreMultiDevise::AfficherFeuille() {
  // The query of an earlier print still reads the table, so it is released before the table is
  // dropped.
  if (FRapport) FRapport->Table.reset();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  KELBdd::DetruireTableTemp(temp, "TMP_RECAP_MD");
  // Class and currency codes take one character each. AUTO_RECAP is a counter filled by the
  // database, which is why the insert below does not name it.
  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_RECAP_MD (AUTO_RECAP COUNTER, CLASSE TEXT(1), MONNAIE TEXT(1), DEBIT DOUBLE, CREDIT DOUBLE, "
                            "DEBITORG DOUBLE, CREDITORG DOUBLE, SOLDE_PIV DOUBLE)");
  KELBdd::ExecuterSQL(temp, "CREATE UNIQUE INDEX PrimaryKey ON TMP_RECAP_MD (AUTO_RECAP) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX IndexClasse ON TMP_RECAP_MD (CLASSE, MONNAIE)");
  DataModuleBDDCommun().RafraichirDBTemp();

  const bool a = ArchivesMD(Parametres.DateDeb);
  const std::string l = a ? "HISTO_LIGNE_ECRITURE" : "LIGNE_ECRITURE", e = a ? "HISTO_ECRITURE" : "ECRITURE";
  const std::string L = l + "." + (a ? "HLE_" : "LE_"), E = e + "." + (a ? "HE_" : "ECR_"), cle = a ? "HE_CODE" : "ECR_CODE";
  // Grouped per account and currency, the class taken here: the first character of a code is not SQL that every
  // store writes alike.
  std::string sql = "SELECT " + l + ".CPT_CODE AS CPT_CODE, " + E + "MON AS MON, SUM(" + L + "DEB_PIV) AS DEBIT, SUM(" + L +
                    "CRE_PIV) AS CREDIT, SUM(" + L + "DEB_ORG) AS DEBITORG, SUM(" + L + "CRE_ORG) AS CREDITORG";
  sql += " FROM ((" + l + " INNER JOIN " + e + " ON " + l + "." + cle + " = " + e + "." + cle + ") INNER JOIN COMPTE ON " + l +
         ".CPT_CODE = COMPTE.CPT_CODE) INNER JOIN JOURNAL ON " + e + ".JNL_CODE = JOURNAL.JNL_CODE";
  sql += " WHERE " + FiltreGLMultiDevise(Parametres, a) + " GROUP BY " + l + ".CPT_CODE, " + E + "MON";
  // (class, currency) -> debit, credit, origin debit, origin credit
  std::map<std::pair<std::string, std::string>, std::array<Currency, 4>> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Trim(TexteMD(*q, "CPT_CODE"));
      std::string classe = compte.substr(0, 1);
      // Customer and supplier codes start with a letter, and their collective accounts belong to
      // class 4 of the French chart. "C0012" and "401000" thus add to the same class.
      if (classe == "C" || classe == "F") classe = "4";
      // A new key starts with four zero amounts, since the map value-initialises the array.
      // Several accounts of one class and currency then add up in one row.
      auto& m = lignes[{classe, TexteMD(*q, "MON")}];
      m[0] += MontantMD(*q, "DEBIT"), m[1] += MontantMD(*q, "CREDIT"), m[2] += MontantMD(*q, "DEBITORG"), m[3] += MontantMD(*q, "CREDITORG");
    }
  }
  // The inserts form one write block, and Valider must be reached for them to be confirmed. The
  // source query is already closed by then, as its scope ended above.
  TTransactionEcriture bloc(temp);
  for (const auto& [cle2, m] : lignes)
    KELBdd::ExecuterSQL(temp, Format("INSERT INTO TMP_RECAP_MD (CLASSE, MONNAIE, DEBIT, CREDIT, DEBITORG, CREDITORG, SOLDE_PIV) VALUES "
                                     "(%s, %s, %s, %s, %s, %s, %s)",
                                     LitMD(cle2.first), LitMD(cle2.second), KELValSQL::Monnaie(m[0]), KELValSQL::Monnaie(m[1]),
                                     KELValSQL::Monnaie(m[2]), KELValSQL::Monnaie(m[3]), KELValSQL::Monnaie(m[0] - m[1])));
  bloc.Valider();
  DataModuleBDDCommun().RafraichirDBTemp();
  TQuickRep& r = QuickRep();
  r.ReportTitle = "Récapitulation des grands-livres multidevises " + TraduireMD("Du", Parametres.Langue) + " " + Parametres.DateDeb + " " +
                  TraduireMD("au", Parametres.Langue) + " " + Parametres.DateFin;
}

TQuickRep& TRecapGrandLivreMultiDevise::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

namespace {

// Intitulé, origin debit, credit, balance, average rate, euro debit, credit, balance.
constexpr double XRecap[8] = {0, 90, 115, 140, 165, 190, 218, 246};
// Widths matching XRecap index for index; the last column ends at 246 + 31 = 277, as in the
// ledger.
constexpr double LRecap[8] = {88, 24, 24, 24, 24, 27, 27, 31};

}  // namespace

void TRecapGrandLivreMultiDevise::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepRecapGrandLivreMultiDevise", "", TQROrientation::poLandscape);
  TQuickRep& r = s.Rapport;
  r.BeforePrint = [&s](TQuickRep& Rapport) {
    // Opened at the start of each print, not when the report is built, because AfficherFeuille
    // drops and recreates the table between runs. The order by class is what the class group
    // needs, so that each class forms a single block.
    s.Table = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), "SELECT * FROM TMP_RECAP_MD ORDER BY CLASSE, MONNAIE");
    Rapport.DataSet = s.Table.get();
    s.TotDeb = s.TotCred = s.TotClassDeb = s.TotClassCre = Currency();
  };
  EnteteMD(
      r, Parametres, {"Intitulé", "Débit origine", "Crédit origine", "Solde origine", "Taux moyen", "Débit euro", "Crédit euro", "Solde euro"},
      XRecap, LRecap, [](size_t i) { return i != 0; },
      [this] {
        return TraduireMD("Récapitulation des grands-livres multidevises", Parametres.Langue) +
               (Parametres.Devise.empty() ? std::string() : " (" + LibelleDeviseGLMultiDevise(Parametres.Devise) + ")");
      },
      " ");
  auto& classe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupClasse");
  classe.Height = 5;
  TQRLabel& classeTexte = EtiquetteEdition(classe, "QRLabelClasse", 0, 0.5, 80);
  classeTexte.Font.Style = fsGras;
  classe.Expression = [&s] { return TexteMD(*s.Table, "CLASSE"); };
  classe.BeforePrint = [&s, &classeTexte](TQRCustomBand&, bool&) {
    s.Classe = TexteMD(*s.Table, "CLASSE");
    classeTexte.Caption = "Classe " + s.Classe;
    s.TotClassDeb = s.TotClassCre = Currency();
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  d.Height = 4.2;
  std::vector<TQRLabel*> c;
  for (int i = 0; i < 8; ++i) c.push_back(&EtiquetteEdition(d, Format("QRLabelDetail%d", i), XRecap[i], 0.2, LRecap[i], "", i ? taDroite : taGauche));
  d.BeforePrint = [&s, c, this](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    const std::string mon = TexteMD(t, "MONNAIE");
    const Currency deb = MontantMD(t, "DEBIT"), cre = MontantMD(t, "CREDIT"), dOrg = MontantMD(t, "DEBITORG"), cOrg = MontantMD(t, "CREDITORG");
    std::string taux;
    // A side without an origin amount gives no rate, which also avoids dividing by zero. If
    // neither side has one, the rate stays blank.
    const bool avecD = dOrg != Currency(), avecC = cOrg != Currency();
    if (avecD || avecC) {
      const double td = avecD ? deb.EnDouble() / dOrg.EnDouble() : 0, tc = avecC ? cre.EnDouble() / cOrg.EnDouble() : 0;
      // Plain mean of the two sides' rates, not weighted by their amounts. Debits of 110 euros for
      // 100 of origin give 1.1, credits of 60 for 50 give 1.2, and 1.15 is printed with five
      // decimals. With one side alone, its rate is taken as it is.
      taux = TauxGLMultiDevise(KELFormater::ArrondiDecimal(avecD && avecC ? (td + tc) / 2 : avecD ? td : tc, 5));
    }
    const std::string libelle = mon == "E" ? "E - " + LibelleMonnaie('E') : mon.empty() ? std::string() : mon + " - " + LibelleDeviseGLMultiDevise(mon);
    const std::string v[8] = {TraduireMD("Total", Parametres.Langue) + " " + libelle, MontantTjrsMD(dOrg), MontantTjrsMD(cOrg),
                              MontantTjrsMD(dOrg - cOrg), taux, MontantTjrsMD(deb), MontantTjrsMD(cre), MontantTjrsMD(deb - cre)};
    for (int i = 0; i < 8; ++i) c[i]->Caption = v[i];
    // The class and the grand totals are fed side by side from the line, unlike the ledger, where
    // each footer feeds the next level.
    s.TotDeb += deb, s.TotCred += cre, s.TotClassDeb += deb, s.TotClassCre += cre;
  };
  // Creates the bold label and the three euro totals under columns 5 to 7. In the vector returned,
  // index 0 is the label, then debit, credit and balance.
  auto totaux = [](TQRCustomBand& Bande, const std::string& Prefixe, double Y) {
    std::vector<TQRLabel*> l{&EtiquetteEdition(Bande, Prefixe, 0, Y, 88)};
    for (int i : {5, 6, 7}) l.push_back(&EtiquetteEdition(Bande, Prefixe + Format("%d", i), XRecap[i], Y, LRecap[i], "", taDroite));
    for (TQRLabel* x : l) x->Font.Style = fsGras;
    return l;
  };
  TQRCustomBand& piedClasse = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandGroupFooterClasse");
  piedClasse.Height = 6;
  classe.FooterBand = &piedClasse;
  const std::vector<TQRLabel*> lClasse = totaux(piedClasse, "QRLabelTotClasse", 1);
  piedClasse.BeforePrint = [&s, lClasse](TQRCustomBand&, bool&) {
    lClasse[0]->Caption = "Total Classe " + s.Classe;
    lClasse[1]->Caption = MontantTjrsMD(s.TotClassDeb), lClasse[2]->Caption = MontantTjrsMD(s.TotClassCre);
    lClasse[3]->Caption = MontantTjrsMD(s.TotClassDeb - s.TotClassCre);
  };
  TQRCustomBand& bas = r.AjouterBande(TQRBandType::rbSummary, "QRBandBas");
  const std::vector<TQRLabel*> lBas = totaux(bas, "QRLabelTotGL", 2);
  bas.BeforePrint = [&s, lBas, this](TQRCustomBand& Bande, bool& Imprimer) {
    // One currency edited: no grand total.
    Imprimer = Parametres.Devise.empty();
    // The height is set on both paths, so a run over all currencies after a run on one gets its 8
    // mm back.
    Bande.Height = Imprimer ? 8 : 0;
    lBas[0]->Caption = "Total Grand-Livre ";
    lBas[1]->Caption = MontantTjrsMD(s.TotDeb), lBas[2]->Caption = MontantTjrsMD(s.TotCred);
    lBas[3]->Caption = MontantTjrsMD(s.TotDeb - s.TotCred);
  };
  PiedPageEdition(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"), 277, true);
}

}  // namespace kel
