// The monthly comparative balance (see BalanceComparativeMensuelle.h).
#include "accounting/ledgers/BalanceComparativeMensuelle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel {

namespace {

constexpr int N = TEditionBalanceComparativeMensuelle::MaxColonnes;
// Column 0 starts at 60 + 15 = 75, column 11 at 240, and the total, as XColonne(12), at 255. A
// cell is LColonne - 0.5 wide, which leaves a gap of 0.5 before the next one.
constexpr double XANouveau = 60, LColonne = 15;
// Columns 0 to 11 after the opening balance, then the total (index 12).
double XColonne(int i) { return XANouveau + LColonne * (i + 1); }

// Detail and class amounts: blank when zero.
std::string Cellule(Currency v) { return v == Currency() ? std::string() : KELFormater::Nombre(v, ktcMonnetaire); }
// Unlike Cellule, this makes no zero test of its own and leaves zero to the format.
std::string Resume(Currency v) { return KELFormater::Nombre(v, ktcMonnetaireSansZero); }
std::string LibelleClasseCSV(const std::string& Classe) {
  return Classe == "C" ? "Total Clients" : Classe == "F" ? "Total Fournisseurs" : "Total Classe " + Classe;
}
// The index is the k of the summary loops in both the print and the CSV. It must stay in step with
// CategorieClasse(c) - 1 for the first two entries, and the third collects both.
const char* const LibellesResume[3] = {"Total Bilan", "Total Gestion", "Total Cumulé"};

}  // namespace

// State shared by the band handlers during a print: the header of a class resets its totals, the
// detail adds to them, the class footer passes them to the summary totals, and the summary band
// prints those.
struct TEditionBalanceComparativeMensuelle::TRapport {
  TQuickRep Rapport;
  std::unique_ptr<TKELQuery> Table;
  // Per column, in the stored currency. Column 0 holds the movement without the opening balance.
  std::array<Currency, N> TotalClasse{};
  // Indexed by column, then by summary line. Amounts stay in the stored currency until the summary
  // band converts them.
  std::array<std::array<Currency, 3>, N> TotalBilan{};
  Currency ANouveauClasse;
  // Already converted when added, unlike TotalBilan, so the summary band must not convert it
  // again.
  std::array<Currency, 3> ANouveauBilan{};
  // First character of the last detail account, kept so that the class footer does not read the
  // table.
  std::string Classe;
};

// Defined here, where TRapport is complete, because the unique_ptr that holds it cannot destroy an
// incomplete type.
TEditionBalanceComparativeMensuelle::TEditionBalanceComparativeMensuelle() = default;
TEditionBalanceComparativeMensuelle::~TEditionBalanceComparativeMensuelle() = default;

// 14 periods give 12 columns and an empty list gives 0. Code that reads period 0 has to test for 0
// first.
int TEditionBalanceComparativeMensuelle::NbColonnes() const { return std::min<int>(static_cast<int>(PeriodeBalComp.size()), N); }
// The bound is tested first, so an index past the list counts as blank and the list is not read.
bool TEditionBalanceComparativeMensuelle::Vide(int Colonne) const {
  return Colonne >= NbColonnes() || PeriodeBalComp[static_cast<size_t>(Colonne)].Deb == 0;
}

// Overwrites the caller's periods and mode. Column 0 takes the current exercise and column i the
// exercise i years back, down to eleven for the last one.
bool TEditionBalanceComparativeMensuelle::ChargementTIQR() {
  ParametresParDefaut();
  Cumulee = false;
  PeriodeBalComp.assign(N, TPeriode{});
  PeriodeBalComp[0] = {DebutExercice(), FinExercice()};
  for (int i = 1; i < N; ++i) PeriodeBalComp[static_cast<size_t>(i)] = {DebutExerciceNMoins(i), FinExerciceNMoins(i)};
  return AfficherFeuille();
}

// Two filled columns give "(SOLDE_PER0 <> 0 OR SOLDE_PER1 <> 0)" when CompteSolde is set, and
// otherwise a debit-or-credit test per column. Blank columns are skipped only in the second form.
// The result is empty when no column qualifies. The row check, the print and the CSV share it, so
// they select the same accounts.
std::string TEditionBalanceComparativeMensuelle::Filtre() const {
  std::string f;
  for (int i = 0; i < NbColonnes(); ++i) {
    if (CompteSolde)
      f += (f.empty() ? "" : " OR ") + Format("SOLDE_PER%d <> 0", i);
    else if (!Vide(i))
      f += (f.empty() ? "" : " OR ") + Format("((DEB_PER%d <> 0) OR (CRE_PER%d <> 0))", i, i);
  }
  return CompteSolde && !f.empty() ? "(" + f + ")" : f;
}

bool TEditionBalanceComparativeMensuelle::AfficherFeuille() {
  // The report outlives a reload, so its query on the old table is closed and the pointer to it
  // cleared before the table is rebuilt.
  if (FRapport) FRapport->Table.reset(), FRapport->Rapport.DataSet = nullptr;
  // The map is filled with emplace, which keeps an existing entry: without this, balances of the
  // previous load would win.
  FReportANouveau.clear();
  if (PeriodeBalComp.size() > static_cast<size_t>(N)) PeriodeBalComp.resize(N);
  // Padding is done on a copy, because NbColonnes counts PeriodeBalComp and added periods would
  // become columns.
  TPeriodesDyn periodes = PeriodeBalComp;
  // The table keeps the columns of at least five periods.
  if (periodes.size() < 5) periodes.resize(5);
  ConstruireTable([&periodes](TCreationTableBalArc& c) { c.SetPeriodesDyn(periodes); }, false);
  // When this returns false the opening balances stay empty, since they have not been read yet.
  if (!LignesAEditer(Filtre())) return false;
  std::string condition;
  const TDateTime debut = PeriodeBalComp.empty() ? TDateTime(0) : PeriodeBalComp[0].Deb;
  // A first column that starts elsewhere, for example in an earlier exercise, leaves the condition
  // empty, and accounts then have no opening balance.
  if (debut == DebutExercice())
    condition = "JOURNAL.JNL_NATURE = 0";
  else if (debut > FinExercice())
    condition = "ECRITURE.ECR_REF IN ('SIMU_REP', 'SIMU_REP')";
  if (condition.empty()) return true;
  // The balance is debit minus credit, so a debit opening balance is positive.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT COMPTE.CPT_CODE, SUM(LIGNE_ECRITURE.LE_DEB_PIV-LIGNE_ECRITURE.LE_CRE_PIV) AS Solde, ECRITURE.ECR_DATE_SAI FROM JOURNAL "
             "INNER JOIN (ECRITURE INNER JOIN (COMPTE INNER JOIN LIGNE_ECRITURE ON COMPTE.CPT_CODE = LIGNE_ECRITURE.CPT_CODE) ON "
             "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (%s) GROUP BY COMPTE.CPT_CODE, "
             "ECRITURE.ECR_DATE_SAI;",
             condition));
  // One row per account and entry date: the first one of an account is its opening balance.
  for (q->First(); !q->Eof(); q->Next()) FReportANouveau.emplace(Trim(ledgers::Champ(*q, "CPT_CODE")), ledgers::Montant(*q, "Solde"));
  return true;
}

// The key is the trimmed account code, and the callers trim before asking. An account with no
// opening entry gives zero.
Currency TEditionBalanceComparativeMensuelle::ReportANouveau(const std::string& Compte) const {
  const auto it = FReportANouveau.find(Compte);
  return it == FReportANouveau.end() ? Currency() : it->second;
}

// The start date of the column decides the conversion. The column must exist in the list, so
// callers test NbColonnes or Vide beforehand.
Currency TEditionBalanceComparativeMensuelle::Convertir(Currency Stocke, int Colonne) const {
  return ConvertirColonne(Stocke, PeriodeBalComp[static_cast<size_t>(Colonne)].Deb);
}

std::string TEditionBalanceComparativeMensuelle::EnteteColonne(int Colonne) const {
  if (Vide(Colonne)) return std::string();
  const TPeriode& p = PeriodeBalComp[static_cast<size_t>(Colonne)];
  return " " + DateToStr(p.Deb) + " " + DateToStr(p.Fin);
}

// The bands are built once and kept. The rows are read again at each print by the report's
// BeforePrint.
TQuickRep& TEditionBalanceComparativeMensuelle::QuickRep() {
  if (!FRapport) ConstruireRapport();
  return FRapport->Rapport;
}

// Lays out the bands and installs their handlers. The handlers hold this object and the TRapport
// state, and they read the periods and Cumulee while printing, so a changed setting needs no
// rebuild.
void TEditionBalanceComparativeMensuelle::ConstruireRapport() {
  TRapport& s = ledgers::NouvelEtat(FRapport, "QuickRepBalanceComparative", "Edition de la balance comparative",
                                    TQROrientation::poLandscape);
  TQuickRep& r = s.Rapport;
  using Ligne = std::array<TQRLabel*, N + 2>;  // the opening balance, the twelve columns, the total
  // Creates one row of 14 cells: index 0 is the opening balance, index i + 1 is column i and index
  // 13 is the total. The detail, class and summary bands use it, which keeps their cells aligned.
  auto ligne = [](TQRCustomBand& b, const std::string& Prefixe, const std::string& ANouveau, const std::string& Total, double Y, bool Gras) {
    Ligne l{};
    l[0] = &ledgers::Label(b, ANouveau, XANouveau, Y, LColonne - 0.5, "", taDroite, 6);
    for (int i = 0; i < N; ++i) l[static_cast<size_t>(i + 1)] = &ledgers::Label(b, Prefixe + std::to_string(i), XColonne(i), Y, LColonne - 0.5, "", taDroite, 6);
    l[N + 1] = &ledgers::Label(b, Total, XColonne(N), Y, LColonne - 0.5, "", taDroite, 6);
    if (Gras)
      for (TQRLabel* x : l) x->Font.Style = fsGras;
    return l;
  };
  // The query is passed as a function because s.Table is still null while the bands are being
  // built. The heading labels are copied into the returned function, since the array is local to
  // the callback.
  const TBandesComparatives bandes = EnteteEtClasse(
      r, 277, 57, 18, 40, "Balance comparative mensuelle", [&s] { return s.Table.get(); }, [this](TQRCustomBand& e) {
        ledgers::Label(e, "QRLabelANouveau", XANouveau, 19, LColonne - 0.5, " À nouveau", taDroite, 6).Font.Style = fsGras;
        std::array<TQRLabel*, N> entetes{};
        for (int i = 0; i < N; ++i) {
          TQRLabel& l = ledgers::Label(e, Format("QRLabelColDate%d", i), XColonne(i), 16, LColonne - 0.5, "", taDroite, 6);
          l.WordWrap = true, l.Height = 7, l.Font.Style = fsGras;
          entetes[static_cast<size_t>(i)] = &l;
        }
        ledgers::Label(e, "QRLabelTotalisation", XColonne(N), 19, LColonne - 0.5, "Totalisation", taDroite, 6).Font.Style = fsGras;
        return std::function<void()>([entetes, this] {
          for (int i = 0; i < N; ++i) entetes[static_cast<size_t>(i)]->Caption = EnteteColonne(i);
        });
      });
  // A class starts from zero, otherwise its footer would also carry the amounts of the classes
  // before it.
  bandes.Classe.BeforePrint = [&s](TQRCustomBand&, bool&) {
    s.TotalClasse.fill(Currency());
    s.ANouveauClasse = Currency();
  };
  TQRCustomBand& d = r.AjouterBande(TQRBandType::rbDetail, "QRBand1");
  d.Height = 4;
  TQRLabel& code = ledgers::Label(d, "QRLabelCode", 0, 0.2, 18);
  TQRLabel& lib = ledgers::Label(d, "QRLabelLib", 19, 0.2, 40);
  const Ligne detail = ligne(d, "QRLabelPer", "QRLabelANouveauDetail", "QRLabelTotalDetail", 0.2, false);
  // The cell array is captured by value because it is local to ConstruireRapport. The labels code
  // and lib are references to objects the band keeps, so capturing them by reference stays valid.
  d.BeforePrint = [&, detail, this](TQRCustomBand&, bool&) {
    TKELQuery& t = *s.Table;
    code.Caption = Trim(ledgers::Champ(t, "CPT_CODE"));
    s.Classe = code.Caption.substr(0, 1);
    lib.Caption = RendreInsecable(ledgers::Champ(t, "CPT_LIB"));
    // The same labels serve each row, and blank columns are skipped below, so old text has to be
    // cleared first.
    for (TQRLabel* l : detail) l->Caption.clear();
    // Convertir(…, 0) would index an empty list.
    if (NbColonnes() == 0) return;
    // The stored amount goes into the class totals and the converted one into the cell.
    const Currency an = ReportANouveau(code.Caption), anAffiche = Convertir(an, 0);
    detail[0]->Caption = Cellule(anAffiche);
    s.ANouveauClasse += an;
    Currency total;
    for (int i = 0; i < NbColonnes(); ++i) {
      if (Vide(i)) continue;
      // With a balance of 1500 in column 0 and an opening balance of 1000, the opening cell shows
      // 1000 and the column 500. The class total also takes 500, while the row total takes the
      // full 1500.
      const Currency v = SoldeColonne(t, i);
      Currency affiche = Convertir(v, i), deduit;
      // The first column prints its movement: the opening balance has its own cell.
      if (i == 0 && anAffiche != Currency()) affiche -= anAffiche, deduit = an;
      detail[static_cast<size_t>(i + 1)]->Caption = Cellule(affiche);
      s.TotalClasse[static_cast<size_t>(i)] += v - deduit;
      // Columns of 100, 250 and 400 total 750, or 400 in cumulative mode, where the last filled
      // column wins.
      total = Cumulee ? v : total + v;
    }
    detail[N + 1]->Caption = Cellule(Convertir(total, 0));
  };
  TQRCustomBand& pied = r.AjouterBande(TQRBandType::rbGroupFooter, "QRBandCycleSolde");
  pied.Height = 5;
  bandes.Classe.FooterBand = &pied;
  TQRLabel& libClasse = ledgers::Label(pied, "QRLabelLibClasse", 19, 0.5, 40);
  libClasse.Font.Style = fsGras;
  const Ligne totaux = ligne(pied, "QRLabelTTPer", "QRLabelANouveauClasse", "QRLabelTotalClasse", 0.5, true);
  pied.BeforePrint = [&, totaux, this](TQRCustomBand&, bool&) {
    const char c = s.Classe.empty() ? ' ' : s.Classe[0];
    libClasse.Caption = "Total classe " + std::string(c == '0' ? "Collectif" : c == 'C' ? "Client" : c == 'F' ? "Fournisseur" : std::string(1, c));
    // 1 stands for the balance sheet line, 2 for the management line and 0 for a class that enters
    // neither.
    const int categorie = CategorieClasse(c);
    for (TQRLabel* l : totaux) l->Caption.clear();
    Currency total;
    for (int i = 0; i < NbColonnes(); ++i) {
      if (Vide(i)) continue;
      const Currency v = Convertir(s.TotalClasse[static_cast<size_t>(i)], i);
      totaux[static_cast<size_t>(i + 1)]->Caption = Cellule(v);
      Currency an;
      // Column 0 holds movements only, so the opening balance is added back for the total: 500 +
      // 1000 = 1500.
      if (i == 0) {
        an = Convertir(s.ANouveauClasse, 0);
        totaux[0]->Caption = Cellule(an);
        total += v + an;
      } else {
        total = Cumulee ? v : total + v;
      }
      // A class without a category keeps its own printed totals but is left out of the summary.
      if (categorie == 0) continue;
      // A class of category 2 adds to index 1, its own line, and to index 2, the cumulative line.
      for (size_t k : {static_cast<size_t>(categorie - 1), size_t{2}}) {
        s.TotalBilan[static_cast<size_t>(i)][k] += s.TotalClasse[static_cast<size_t>(i)];
        if (i == 0) s.ANouveauBilan[k] += an;
      }
    }
    totaux[N + 1]->Caption = Cellule(total);
  };
  r.AjouterEnfant(pied, "ChildBandEspace").Height = 1;
  TQRCustomBand& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandResume");
  resume.Height = 16;
  const char* prefixes[3] = {"QRLabelBilPer", "QRLabelGestPer", "QRLabelCumPer"};
  const char* an[3] = {"QRLabelANouveauBilan", "QRLabelANouveauGestion", "QRLabelANouveauCumule"};
  const char* tot[3] = {"QRLabelTotalBilan", "QRLabelTotalGestion", "QRLabelTotalCumule"};
  std::array<Ligne, 3> lignes{};
  for (size_t k = 0; k < 3; ++k) {
    // The three lines stand at 1, 6 and 11 within the 16 of the band.
    const double y = 1 + 5.0 * static_cast<double>(k);
    ledgers::Label(resume, Format("QRLabelResume%d", static_cast<int>(k)), 19, y, 40, LibellesResume[k]).Font.Style = fsGras;
    lignes[k] = ligne(resume, prefixes[k], an[k], tot[k], y, true);
  }
  resume.BeforePrint = [&, lignes, this](TQRCustomBand&, bool&) {
    for (size_t k = 0; k < 3; ++k) {
      for (TQRLabel* l : lignes[k]) l->Caption.clear();
      if (NbColonnes() == 0) continue;
      // No conversion here: the class footer added amounts that were already converted.
      lignes[k][0]->Caption = Resume(s.ANouveauBilan[k]);
      Currency cumul;
      for (int i = 0; i < NbColonnes(); ++i) {
        if (Vide(i)) continue;
        const Currency v = Convertir(s.TotalBilan[static_cast<size_t>(i)][k], i);
        lignes[k][static_cast<size_t>(i + 1)]->Caption = Resume(v);
        cumul = Cumulee ? v : cumul + v;
      }
      // Outside cumulative mode the columns leave out the opening balance, so it is added:
      // movements of 500 and 300 with an opening of 1000 give 1800.
      lignes[k][N + 1]->Caption = Resume(Cumulee ? cumul : cumul + s.ANouveauBilan[k]);
    }
  };
  ledgers::PiedPage(r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage"));
  // The summary totals build up over the whole print, so they restart here; a second print would
  // otherwise double them. TRapport owns the query and the report only points to it.
  r.BeforePrint = [&, this](TQuickRep& Rapport) {
    for (auto& p : s.TotalBilan) p.fill(Currency());
    s.ANouveauBilan.fill(Currency());
    s.Table = LireTableTravail(Filtre());
    Rapport.DataSet = s.Table.get();
  };
}

// Empty columns have no heading, so no line carries a cell for them: every amount stays under its heading.
std::string TEditionBalanceComparativeMensuelle::ExporterCSV() {
  // Uses a query of its own, so the export does not move the rows of the print. Account and class
  // lines carry stored amounts, and the summary lines are converted.
  TQRExportCSV csv(0);
  const std::string titre = QuickRep().ReportTitle;
  csv.AjouterLigne({titre});
  std::vector<std::string> entete{"N° Compte", "Intitulé", " À nouveau"};
  for (int i = 0; i < NbColonnes(); ++i)
    if (!Vide(i)) entete.push_back(EnteteColonne(i));
  entete.push_back("Totalisation");
  csv.AjouterLigne(entete);
  std::unique_ptr<TKELQuery> t = LireTableTravail(Filtre());
  std::string classe;
  // The opening balance, the twelve columns, the total.
  std::array<Currency, N + 2> totaux{};
  // The summary line comes first and the cell second, the reverse of TotalBilan.
  std::array<std::array<Currency, N + 2>, 3> bilan{};
  // Writes the line of the class just ended and adds it to the summary. It reads classe[0], so it
  // must not run before a class has been met.
  auto ligneClasse = [&] {
    std::vector<std::string> l{"", LibelleClasseCSV(classe), TQRExportCSV::Montant(totaux[0])};
    for (int i = 0; i < NbColonnes(); ++i)
      if (!Vide(i)) l.push_back(TQRExportCSV::Montant(totaux[static_cast<size_t>(i + 1)]));
    l.push_back(TQRExportCSV::Montant(totaux[N + 1]));
    csv.AjouterLigne(l);
    const int categorie = CategorieClasse(classe[0]);
    if (categorie == 0) return;
    // The total cell is left out, because the summary works out its total from the columns.
    for (size_t k : {static_cast<size_t>(categorie - 1), size_t{2}})
      for (size_t i = 0; i < N + 1; ++i) bilan[k][i] += totaux[i];
  };
  for (t->First(); !t->Eof(); t->Next()) {
    const std::string code = Trim(ledgers::Champ(*t, "CPT_CODE"));
    // Rows of a class must follow each other, as a change of first character closes the class.
    if (code.substr(0, 1) != classe) {
      if (!classe.empty()) ligneClasse();
      classe = code.substr(0, 1);
      totaux.fill(Currency());
    }
    const Currency an = NbColonnes() == 0 ? Currency() : ReportANouveau(code);
    std::vector<std::string> l{code, ledgers::Champ(*t, "CPT_LIB"), TQRExportCSV::MontantDeuxDecimales(an)};
    totaux[0] += an;
    Currency total = an;
    for (int i = 0; i < NbColonnes(); ++i) {
      if (Vide(i)) continue;
      // The opening balance has its own cell, so column 0 writes the rest: 1500 - 1000 = 500. The
      // row total starts at 1000 and comes back to 1500.
      const Currency v = SoldeColonne(*t, i), ecrit = i == 0 ? v - an : v;
      l.push_back(TQRExportCSV::MontantDeuxDecimales(ecrit));
      totaux[static_cast<size_t>(i + 1)] += ecrit;
      total = Cumulee ? v : total + ecrit;
    }
    l.push_back(TQRExportCSV::MontantDeuxDecimales(total));
    totaux[N + 1] += total;
    csv.AjouterLigne(l);
  }
  // No later row closes the last class. The test covers an empty table.
  if (!classe.empty()) ligneClasse();
  // The summary lines as the print shows them: blank where the print is blank.
  auto montant = [](Currency v) { return v == Currency() ? std::string() : TQRExportCSV::Montant(v); };
  for (size_t k = 0; k < 3; ++k) {
    std::vector<std::string> l{"", LibellesResume[k], NbColonnes() == 0 ? std::string() : montant(Convertir(bilan[k][0], 0))};
    Currency cumul;
    for (int i = 0; i < NbColonnes(); ++i) {
      if (Vide(i)) continue;
      const Currency v = Convertir(bilan[k][static_cast<size_t>(i + 1)], i);
      l.push_back(montant(v));
      cumul = Cumulee ? v : cumul + v;
    }
    // The same rule as the printed summary: the opening balance is added unless the columns are
    // running balances or there are none.
    l.push_back(montant(Cumulee || NbColonnes() == 0 ? cumul : cumul + Convertir(bilan[k][0], 0)));
    csv.AjouterLigne(l);
  }
  // An empty result tells the caller that nothing was written.
  if (!csv.EcrireFichier(titre)) return std::string();
  return TQRExportCSV::CheminFichier(titre);
}

}  // namespace kel
